#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/async/Task.h"
#include "framework/systems/Systems.h"
#include "save/PrefsKeysEnum.h"
#include "save/SavedJson.h"

class ICloudMirror;
class ICloudValues;

// The store for progress and settings, by catalogue key. Writes stay in memory until SaveToPersistentLocation(), which
// puts all of them on disk or none. Keys with the cloud mark are mirrored once a cloud service has attached itself.
class SaveSystem : public GameSystem {
    REFLECTED(SaveSystem);

    void SaveInt(PrefsKeysEnum key, PrefsTypeEnum type, int value);
    void SaveFloat(PrefsKeysEnum key, PrefsTypeEnum type, float value);
    void SaveString(PrefsKeysEnum key, PrefsTypeEnum type, const std::string& value);
    // Stores JSON that was written elsewhere, on a worker for instance. LoadString reads it back.
    void SaveSerialized(PrefsKeysEnum key, PrefsTypeEnum type, const std::string& json);
    // Stores any described value as JSON, and returns the text.
    template <class T>
    std::string Save(PrefsKeysEnum key, PrefsTypeEnum type, const T& data) {
        std::string json = SavedJson::Write(data);
        SaveSerialized(key, type, json);
        return json;
    }

    // False when nothing is stored: numbers are then set to the default, and the others left alone.
    bool KeyExists(PrefsKeysEnum key);
    bool LoadInt(PrefsKeysEnum key, int& value, int defaultValue = 0);
    bool LoadFloat(PrefsKeysEnum key, float& value, float defaultValue = 0);
    // Blank text counts as nothing.
    bool LoadString(PrefsKeysEnum key, std::string& value);
    // Throws DataError for text that does not fit T.
    template <class T>
    bool Load(PrefsKeysEnum key, T& data) {
        return SavedJson::ReadIfAny(LoadSerialized(key), data);
    }
    // Logs why the key's text could not be read, and keeps a copy of it where no later save overwrites it.
    void SetAsideUnreadable(PrefsKeysEnum key, const std::exception& error);
    std::string UnreadableCopyKey(PrefsKeysEnum key) { return GetFullKey(key) + ".unreadable"; }
    // For callers that only want the value.
    int GetInt(PrefsKeysEnum key, int defaultValue = 0);
    float GetFloat(PrefsKeysEnum key, float defaultValue = 0);
    std::string GetString(PrefsKeysEnum key);
    // Reads a key from before the catalogue.
    bool LoadIntLegacy(const std::string& key, int& value, int defaultValue, bool addContainerSuffix);

    // False if the disk refused; the changes then wait for the next call. While the game's save is halfway into the
    // store, they wait for it and go to disk with it (false too), and so does the cloud's copy.
    bool SaveToPersistentLocation() { return Write(false); }
    // The game's save, once all its pieces are in, through its own hold on the store.
    // `uploadAtOnce`: the cloud's copy goes up now rather than with the next upload batch.
    bool SaveWholeToPersistentLocation(bool uploadAtOnce = false) { return Write(true, uploadAtOnce); }
    // Reads the index of the current save id anew.
    bool LoadKeySet();

    void ClearKey(PrefsKeysEnum key);
    Task<> ClearKeyAsync(PrefsKeysEnum key);
    void ClearSaveKeys(const std::string& saveId);
    void ClearAllKeys(std::function<void(bool success)> callback = {});
    // Clears every key without the persistence mark.
    Task<> ResetProgress(std::function<void()> callback = {});

    // The stored name of a key. It keeps the save id under which it was first used; the uncached one follows it.
    const std::string& GetFullKey(PrefsKeysEnum key);
    static std::string GetFullKeyNoCache(PrefsKeysEnum key);

    void SetCloudMirror(Ref<ICloudMirror> cloud) { _cloud = cloud; }
    Ref<ICloudMirror> CloudMirror() const { return _cloud; }
    static bool IsOnlineData(PrefsKeysEnum key);
    static OnlinePrefsPropertyType GetOnlinePropertyType(PrefsKeysEnum key);
    // The cloud wins. Without a source it fills in: the mirror's values replace the local ones, zeros and empty texts
    // do not. With one, the player took that cloud save: each cloud key becomes what the source holds, and one that it
    // lacks is cleared, so that nothing of this device's save stays beside the cloud's.
    void OverrideLocalData(const ICloudValues* source = nullptr);
    // The device wins.
    void OverrideRemoteData();

private:
    bool Write(bool throughHold, bool uploadAtOnce = false);
    std::string LoadSerialized(PrefsKeysEnum key);
    // Null unless the key is mirrored and a cloud is attached.
    ICloudMirror* CloudFor(PrefsKeysEnum key) const;

    std::map<PrefsKeysEnum, std::string> _fullKeyDict;
    Ref<ICloudMirror> _cloud;
};
