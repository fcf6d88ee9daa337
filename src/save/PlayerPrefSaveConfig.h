#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "save/PrefsKeysEnum.h"
#include "save/SavedJson.h"

class SaveSettings;

// The kind of value that an entry holds. The numbers reach stored data.
enum class SaveType : int { stringType, intType, floatType, objectType };
DESCRIBE_ENUM(SaveType, stringType, intType, floatType, objectType);

// The local half of the save: values in the engine's store under full keys, and an index of them, kept under the save
// id. Only what the index lists exists for the game. Most code goes through SaveSystem instead.
class PlayerPrefSaveConfig {
public:
    explicit PlayerPrefSaveConfig(SaveSettings& settings) : _settings(settings) {}
    PlayerPrefSaveConfig(const PlayerPrefSaveConfig&) = delete;

    // False when no index is stored. An unreadable one is copied aside and rebuilt from the keys that the store holds.
    bool LoadKeySet();
    // Writes the index and flushes. False if the changes are not on disk yet: the disk refused, or the game's save is
    // halfway into the store, and they go to disk with it.
    bool SaveToPersistentLocation() { return Write(false); }
    // The game's save, once all its pieces are in: its own hold does not keep it waiting.
    bool SaveWholeToPersistentLocation() { return Write(true); }

    void SaveInt(const std::string& key, PrefsTypeEnum category, int value);
    void SaveFloat(const std::string& key, PrefsTypeEnum category, float value);
    void SaveString(const std::string& key, PrefsTypeEnum category, const std::string& value);
    void SaveSerialized(const std::string& key, PrefsTypeEnum category, const std::string& json);
    template <class T>
    std::string Save(const std::string& key, PrefsTypeEnum category, const T& data) {
        std::string json = SavedJson::Write(data);
        SaveSerialized(key, category, json);
        return json;
    }

    // As in SaveSystem.
    bool KeyExists(const std::string& key) const { return _savedDataEntries.contains(key); }
    bool TryGetKeyType(const std::string& key, PrefsTypeEnum& category) const;
    bool LoadInt(const std::string& key, int& value, int defaultValue = 0) const;
    bool LoadFloat(const std::string& key, float& value, float defaultValue = 0) const;
    bool LoadString(const std::string& key, std::string& value) const;
    // The text as it is stored; empty when there is none.
    std::string LoadSerialized(const std::string& key) const;
    template <class T>
    bool Load(const std::string& key, T& data) const {
        return SavedJson::ReadIfAny(LoadSerialized(key), data);
    }

    // Also clears the key with the save id in front.
    void ClearKey(const std::string& key);
    void ClearPrefType(PrefsTypeEnum category);
    // These two return the keys they cleared.
    std::vector<std::string> ClearAllKeys(const std::function<bool(const std::string&)>& predicate);
    std::vector<std::string> ClearSaveKeys(const std::string& saveId);
    void ClearAllKeys();
    // Clears everything and writes that to disk.
    void ClearContainer();

    // Where the copy of an unreadable index is kept.
    static std::string UnreadableIndexKey(const std::string& saveId) { return saveId + ".unreadable"; }

private:
    struct Entry {
        REFLECTED_RECORD(Entry);

        PrefsTypeEnum category = {};
        SaveType type = {};
    };
    using SaveDataEntries = std::map<std::string, Entry>;

    void RebuildIndex();
    bool Write(bool throughHold);

    SaveSettings& _settings;
    SaveDataEntries _savedDataEntries;
};
