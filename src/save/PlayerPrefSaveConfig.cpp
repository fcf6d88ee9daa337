/*
 * Pairs each value in the engine's store with an entry in an in-memory index. Saves change both
 * together, and Write puts the index into the store as JSON before it flushes. Loads ask the index
 * first, so a value that has no entry reads as missing even if the store still holds it.
 * LoadKeySet replaces the entries in memory, so it has to run before the first save or load.
 */
#include "save/PlayerPrefSaveConfig.h"

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/log/BridgeLog.h"
#include "save/SaveSettings.h"

namespace {

KeyValueStore& Store() { return Engine::Get<KeyValueStore>(); }

// A string may be plain text or JSON and the store cannot tell which, so a rebuilt entry says
// stringType even where objectType was saved. The loads here go by an entry's presence and not its
// type, so both still read.
SaveType TypeOfValue(const KeyValueStore::Value& value) {
    if (std::holds_alternative<std::int32_t>(value)) return SaveType::intType;
    return std::holds_alternative<float>(value) ? SaveType::floatType : SaveType::stringType;
}

}  // namespace

// Item1 and Item2 are the names inside the stored index; with other names, indexes already on disk
// would no longer match.
DESCRIBE(PlayerPrefSaveConfig::Entry) { type.Field("Item1", &Entry::category).Field("Item2", &Entry::type); }

bool PlayerPrefSaveConfig::LoadKeySet() {
    // Set before anything is read, so that a call to PrefsSaveConfiguration during the load does
    // not start a second one. It stays set when no index is found.
    _settings.Loaded = true;
    _savedDataEntries.clear();
    const std::string text = Store().GetString(_settings.SaveGameId);
    // An index rebuilt in this branch stays in memory until the next Write, while the branch for
    // unreadable text writes its own at once.
    if (text.empty()) {
        // What was rescued from a damaged file may lack the index and still hold the progress.
        if (!Store().SetAsideFile().empty()) RebuildIndex();
        if (_savedDataEntries.empty()) BridgeLog::Log("No Data on PlayerPrefs", LogMessageType::FILELOADING);
        return !_savedDataEntries.empty();
    }
    BridgeLog::Log("PlayerPrefs loaded: " + text, LogMessageType::FILELOADING);
    try {
        SavedJson::ReadIfAny(text, _savedDataEntries);
        // Whatever the reader made of it, text whose first character after leading blanks is not a
        // brace is no index; "null" is one example.
        if (!Strings::TrimStart(text).starts_with('{')) throw DataError("expected an object");
    } catch (const DataError& error) {
        BridgeLog::LogError(std::string("Rebuilding the unreadable save index: ") + error.what(),
                            LogMessageType::FILELOADING);
        // The copy has to come before the write below, which puts the rebuilt index over this
        // text.
        Store().SetString(UnreadableIndexKey(_settings.SaveGameId), text);
        RebuildIndex();
        SaveToPersistentLocation();
    }
    return true;
}

// Looks up the catalogue's names in the store. Values under other names stay in the store but get
// no entry.
void PlayerPrefSaveConfig::RebuildIndex() {
    _savedDataEntries.clear();
    for (const PrefsKeysEnum key : PrefsKeys::All()) {
        // Only cloud keys name their category; the others get theirs back with their next write.
        const std::optional<OnlineDataAttribute> online = PrefsKeys::OnlineData(key);
        const PrefsTypeEnum category = online ? online->KeyType : PrefsTypeEnum::Setting;
        // Some settings are written straight to this store under the bare name, even if the key has the container mark.
        for (const std::string& name : {PrefsKeys::FullKey(key, _settings.SaveGameId), PrefsKeys::FullKey(key, "")}) {
            // Without the container mark both names are the same, and the second pass just repeats
            // the entry.
            if (const auto* value = Store().Find(name)) _savedDataEntries[name] = {category, TypeOfValue(*value)};
        }
    }
}

bool PlayerPrefSaveConfig::Write(bool throughHold) {
    BridgeLog::Log("Saving local data to persistent location", LogMessageType::FILELOADING);
    // Goes into the store before the hold is looked at, so the index is already in place when the
    // held save reaches the disk.
    Store().SetString(_settings.SaveGameId, SavedJson::Write(_savedDataEntries));
    // A score, a setting or a language noted meanwhile would take half of that save to disk alone.
    if (!throughHold && Store().IsHeld()) {
        Store().FlushWhenWhole({});
        return false;
    }
    return Store().Flush();
}

void PlayerPrefSaveConfig::SaveInt(const std::string& key, PrefsTypeEnum category, int value) {
    _savedDataEntries[key] = {category, SaveType::intType};
    Store().SetInt(key, value);
}

void PlayerPrefSaveConfig::SaveFloat(const std::string& key, PrefsTypeEnum category, float value) {
    _savedDataEntries[key] = {category, SaveType::floatType};
    Store().SetFloat(key, value);
}

void PlayerPrefSaveConfig::SaveString(const std::string& key, PrefsTypeEnum category, const std::string& value) {
    _savedDataEntries[key] = {category, SaveType::stringType};
    Store().SetString(key, value);
}

// The store receives an ordinary string; only the index entry sets it apart from SaveString.
void PlayerPrefSaveConfig::SaveSerialized(const std::string& key, PrefsTypeEnum category, const std::string& json) {
    _savedDataEntries[key] = {category, SaveType::objectType};
    Store().SetString(key, json);
}

// For an unknown key the category becomes ProductionSite, the enum's zero, so only the result
// tells the two cases apart.
bool PlayerPrefSaveConfig::TryGetKeyType(const std::string& key, PrefsTypeEnum& category) const {
    category = KeyExists(key) ? _savedDataEntries.at(key).category : PrefsTypeEnum{};
    return KeyExists(key);
}

bool PlayerPrefSaveConfig::LoadInt(const std::string& key, int& value, int defaultValue) const {
    value = KeyExists(key) ? Store().GetInt(key, defaultValue) : defaultValue;
    return KeyExists(key);
}

bool PlayerPrefSaveConfig::LoadFloat(const std::string& key, float& value, float defaultValue) const {
    value = KeyExists(key) ? Store().GetFloat(key, defaultValue) : defaultValue;
    return KeyExists(key);
}

// Blank text counts as absent: a stored "  " returns false and leaves the caller's value as it
// was.
bool PlayerPrefSaveConfig::LoadString(const std::string& key, std::string& value) const {
    std::string text = LoadSerialized(key);
    if (Strings::IsBlank(text)) return false;
    value = std::move(text);
    return true;
}

std::string PlayerPrefSaveConfig::LoadSerialized(const std::string& key) const {
    return KeyExists(key) ? Store().GetString(key) : std::string();
}

// With the save id "vh", clearing "Coins" removes both "Coins" and "vhCoins". The store is cleared
// even of names that the index does not list.
void PlayerPrefSaveConfig::ClearKey(const std::string& key) {
    for (const std::string& name : {key, _settings.SaveGameId + key}) {
        _savedDataEntries.erase(name);
        Store().DeleteKey(name);
    }
}

void PlayerPrefSaveConfig::ClearPrefType(PrefsTypeEnum category) {
    // Walks a copy, because erasing from the map that is being walked would invalidate the loop's
    // own iterator.
    for (const auto& [key, entry] : SaveDataEntries(_savedDataEntries)) {
        if (entry.category != category) continue;
        _savedDataEntries.erase(key);
        Store().DeleteKey(key);
    }
}

// Matches are gathered first, since ClearKey erases from the map. The result holds the matched
// names, not the prefixed ones that ClearKey also tries.
std::vector<std::string> PlayerPrefSaveConfig::ClearAllKeys(const std::function<bool(const std::string&)>& predicate) {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : _savedDataEntries) {
        if (predicate(key)) keys.push_back(key);
    }
    for (const std::string& key : keys) ClearKey(key);
    return keys;
}

// The slot's index is stored under the bare id and is no entry of the map, so it is not cleared
// here.
std::vector<std::string> PlayerPrefSaveConfig::ClearSaveKeys(const std::string& saveId) {
    return ClearAllKeys([&](const std::string& key) { return key.starts_with(saveId); });
}

void PlayerPrefSaveConfig::ClearAllKeys() {
    // The map is already empty when the loop starts; the loop runs over the entries taken out of
    // it.
    for (const auto& [key, entry] : std::exchange(_savedDataEntries, {})) Store().DeleteKey(key);
}

void PlayerPrefSaveConfig::ClearContainer() {
    ClearAllKeys();
    SaveToPersistentLocation();
}
