#include "sdk/data/providers/PlayerPrefsDataProvider.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/storage/KeyValueStore.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Data {

DESCRIBE(PlayerPrefsDataProvider) { type.Base<KeysStoringDictionaryDataProvider>(); }

namespace {

KeyValueStore& Store() { return Engine::Get<KeyValueStore>(); }

// A key that this layer could have written: printable text, without the index's separator.
bool IsPlausibleKey(const std::string& key) {
    return !key.empty() && std::ranges::all_of(key, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte != 0x7f && c != ProviderKeysCache::MetaSeparator;
    });
}

}  // namespace

std::string PlayerPrefsDataProvider::GetString(const std::string& key) { return Store().GetString(key); }

void PlayerPrefsDataProvider::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}

void PlayerPrefsDataProvider::DeleteKey(const std::string& key) { Store().DeleteKey(key); }

std::vector<std::string> PlayerPrefsDataProvider::GetAllDataKeys() {
    std::vector<std::string> keys = KeysStoringDictionaryDataProvider::GetAllDataKeys();
    if (_isIndexChecked) return keys;
    _isIndexChecked = true;
    // Entries and index are written in one transaction, so a listed key without an entry means damage.
    const bool isWhole = std::ranges::all_of(keys, [this](const std::string& key) {
        const KeyValueStore::Value* stored = Store().Find(CreateProfileString(key));
        return IsPlausibleKey(key) && stored && std::holds_alternative<std::string>(*stored);
    });
    if (isWhole) return keys;

    const std::string indexKey = KeysCache().GetProfileMetadataKey();
    const std::string copyKey = indexKey + UnreadableCopySuffix;
    const KeyValueStore::Value* stored = Store().Find(indexKey);
    if (stored) Store().Set(copyKey, *stored);
    Log::ErrorFormat(
        "The key index '{0}' of data '{1}' lists entries that are not stored. It was kept as '{2}', and "
        "the data starts from its defaults.",
        indexKey, DataIdentifier(), copyKey);
    KeysCache().Reset();
    return {};
}

void PlayerPrefsDataProvider::PersistAll(ResultCallback callback) {
    // The game's save may be halfway into the store: then this goes to disk with it, never before it. Otherwise the
    // write runs on a worker, after the ones asked for before it, and the callback hears of it on a later frame.
    Store().FlushInBackground(
        [callback](bool flushed) { Report(callback, flushed ? Succeeded() : std::make_shared<StoreWriteFailed>()); });
}

}  // namespace Helvanta::Data
