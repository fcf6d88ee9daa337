/*
 * Keeps named integers and strings in the engine's key-value store, straight through on each call
 * and with no flush of its own.
 */
#include "save/LocalEditorSaveConfig.h"

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"

namespace {
// Setters and getters all build the name here, so they agree: "grid" is stored as
// "developer.grid".
std::string StoredName(const std::string& key) { return "developer." + key; }
}  // namespace

void LocalEditorSaveConfig::SetInt(const std::string& key, int value) {
    Engine::Get<KeyValueStore>().SetInt(StoredName(key), value);
}

void LocalEditorSaveConfig::SetString(const std::string& key, const std::string& value) {
    Engine::Get<KeyValueStore>().SetString(StoredName(key), value);
}

int LocalEditorSaveConfig::GetInt(const std::string& key, int defaultValue) const {
    return Engine::Get<KeyValueStore>().GetInt(StoredName(key), defaultValue);
}

std::string LocalEditorSaveConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    return Engine::Get<KeyValueStore>().GetString(StoredName(key), defaultValue);
}
