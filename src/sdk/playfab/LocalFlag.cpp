#include "sdk/playfab/LocalFlag.h"

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"

namespace Helvanta::PlayFab {

bool LocalFlag::Get(std::string_view key) { return Engine::Get<KeyValueStore>().GetInt(key, 0) == 1; }

bool LocalFlag::Set(std::string_view key, bool value) {
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    store.SetInt(key, value ? 1 : 0);
    return store.Flush();
}

}  // namespace Helvanta::PlayFab
