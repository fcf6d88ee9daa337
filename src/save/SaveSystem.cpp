/*
 * Saves go to the local store first and, for keys with the cloud mark, to the cloud mirror as
 * well. Loads ask the local store and fall back on the mirror. Write flushes the local side and
 * then asks for an upload, unless a save is still halfway into the store. The two Override methods
 * copy the marked keys in one direction when one side is to replace the other. The mirror may be
 * unset, in which case the local store works alone.
 */
#include "save/SaveSystem.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/core/Utf8.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/log/BridgeLog.h"
#include "save/ICloudMirror.h"
#include "save/SaveSettings.h"

namespace {

// Nothing if there is no cloud, or it lacks the key. A value of another kind counts as zero or empty.
template <class T>
std::optional<T> CloudValue(const ICloudValues* cloud, const std::string& key) {
    const std::optional<KeyValueStore::Value> value = cloud ? cloud->GetProperty(key) : std::nullopt;
    if (!value) return std::nullopt;
    // Another kind is still a find: where the cloud holds text for an integer key, LoadInt returns
    // true with 0.
    const T* typed = std::get_if<T>(&*value);
    return typed ? *typed : T();
}

// Zero and empty values are passed over, so a local 5 stays when the cloud holds 0. Strings are
// filed as serialized data, because the cloud mark does not tell plain text from JSON.
void CopyToLocal(const ICloudValues& cloud, const std::string& key, OnlineDataAttribute mark) {
    switch (mark.PropertyType) {
        case OnlinePrefsPropertyType::Integer:
            if (const int value = CloudValue<int>(&cloud, key).value_or(0); value != 0) {
                LocalSaveStore().SaveInt(key, mark.KeyType, value);
            }
            break;
        case OnlinePrefsPropertyType::Float:
            if (const float value = CloudValue<float>(&cloud, key).value_or(0); value != 0) {
                LocalSaveStore().SaveFloat(key, mark.KeyType, value);
            }
            break;
        case OnlinePrefsPropertyType::String:
            if (const std::string value = CloudValue<std::string>(&cloud, key).value_or(""); !value.empty()) {
                LocalSaveStore().SaveSerialized(key, mark.KeyType, value);
            }
            break;
    }
}

// The mark decides how the local value is read, not the type in its index entry. Only strings need
// the check, as numbers cannot carry damaged bytes.
void CopyToCloud(ICloudMirror& cloud, const std::string& key, OnlinePrefsPropertyType type,
                 const std::function<bool(const std::string&)>& isMirrorable) {
    switch (type) {
        case OnlinePrefsPropertyType::Integer:
            if (int value = 0; LocalSaveStore().LoadInt(key, value)) cloud.SaveData(key, value);
            break;
        case OnlinePrefsPropertyType::Float:
            if (float value = 0; LocalSaveStore().LoadFloat(key, value)) cloud.SaveData(key, value);
            break;
        case OnlinePrefsPropertyType::String:
            if (std::string value; LocalSaveStore().LoadString(key, value) && isMirrorable(value))
                cloud.SaveData(key, value);
            break;
    }
}

// The cloud's copy is JSON, which carries UTF-8 alone. The game writes nothing else, so other bytes were damaged on the
// disk: they are kept aside and stay out of the cloud, whose own copy is then the whole one.
bool IsMirrorable(SaveSystem& saves, PrefsKeysEnum key, const std::string& text) {
    if (Strings::IsUtf8(text)) return true;
    // A reader that hands the damaged text back unchanged finds it kept already.
    if (Engine::Get<KeyValueStore>().GetString(saves.UnreadableCopyKey(key)) != text)
        saves.SetAsideUnreadable(key, std::runtime_error("it is not text"));
    return false;
}

}  // namespace

DESCRIBE(SaveSystem) { type.Base<GameSystem>(); }

// A cached name keeps the save id that was set when it was first asked for; GetFullKeyNoCache
// reads the id anew.
const std::string& SaveSystem::GetFullKey(PrefsKeysEnum key) {
    const auto known = _fullKeyDict.find(key);
    return known != _fullKeyDict.end() ? known->second
                                       : _fullKeyDict.emplace(key, GetFullKeyNoCache(key)).first->second;
}

std::string SaveSystem::GetFullKeyNoCache(PrefsKeysEnum key) {
    return PrefsKeys::FullKey(key, GameSettings::GetSetting<SaveSettings>()->SaveGameId);
}

bool SaveSystem::IsOnlineData(PrefsKeysEnum key) { return PrefsKeys::OnlineData(key).has_value(); }

// For a key without the cloud mark value() throws std::bad_optional_access, so ask IsOnlineData
// first.
OnlinePrefsPropertyType SaveSystem::GetOnlinePropertyType(PrefsKeysEnum key) {
    return PrefsKeys::OnlineData(key).value().PropertyType;
}

// Callers get null for a key without the mark just as for a missing cloud, so one test covers
// both.
ICloudMirror* SaveSystem::CloudFor(PrefsKeysEnum key) const { return IsOnlineData(key) ? _cloud.Get() : nullptr; }

void SaveSystem::SaveInt(PrefsKeysEnum key, PrefsTypeEnum type, int value) {
    LocalSaveStore().SaveInt(GetFullKey(key), type, value);
    if (ICloudMirror* cloud = CloudFor(key)) cloud->SaveData(GetFullKey(key), value);
}

void SaveSystem::SaveFloat(PrefsKeysEnum key, PrefsTypeEnum type, float value) {
    LocalSaveStore().SaveFloat(GetFullKey(key), type, value);
    if (ICloudMirror* cloud = CloudFor(key)) cloud->SaveData(GetFullKey(key), value);
}

void SaveSystem::SaveString(PrefsKeysEnum key, PrefsTypeEnum type, const std::string& value) {
    // Has to come before IsMirrorable: for damaged text that calls SetAsideUnreadable, which
    // copies what is stored under the key, not the value passed in here.
    LocalSaveStore().SaveString(GetFullKey(key), type, value);
    if (ICloudMirror* cloud = CloudFor(key); cloud && IsMirrorable(*this, key, value))
        cloud->SaveData(GetFullKey(key), value);
}

void SaveSystem::SaveSerialized(PrefsKeysEnum key, PrefsTypeEnum type, const std::string& json) {
    // Stored ahead of the check for the same reason as in SaveString.
    LocalSaveStore().SaveSerialized(GetFullKey(key), type, json);
    if (ICloudMirror* cloud = CloudFor(key); cloud && IsMirrorable(*this, key, json))
        cloud->SaveData(GetFullKey(key), json);
}

// Also true for a key that only the cloud holds. A blank string exists by this test, though
// LoadString returns false for it.
bool SaveSystem::KeyExists(PrefsKeysEnum key) {
    const ICloudMirror* cloud = CloudFor(key);
    return LocalSaveStore().KeyExists(GetFullKey(key)) || (cloud && cloud->GetProperty(GetFullKey(key)));
}

bool SaveSystem::LoadInt(PrefsKeysEnum key, int& value, int defaultValue) {
    // A miss has already put the default into value; the lines below replace it if the cloud has
    // the key. With a default of 3 and 7 in the cloud, the result is 7 and true; with neither side
    // holding it, 3 and false.
    if (LocalSaveStore().LoadInt(GetFullKey(key), value, defaultValue)) return true;
    const std::optional<int> mirrored = CloudValue<int>(CloudFor(key), GetFullKey(key));
    value = mirrored.value_or(defaultValue);
    return mirrored.has_value();
}

bool SaveSystem::LoadFloat(PrefsKeysEnum key, float& value, float defaultValue) {
    if (LocalSaveStore().LoadFloat(GetFullKey(key), value, defaultValue)) return true;
    const std::optional<float> mirrored = CloudValue<float>(CloudFor(key), GetFullKey(key));
    value = mirrored.value_or(defaultValue);
    return mirrored.has_value();
}

bool SaveSystem::LoadString(PrefsKeysEnum key, std::string& value) {
    if (LocalSaveStore().LoadString(GetFullKey(key), value)) return true;
    const std::optional<std::string> mirrored = CloudValue<std::string>(CloudFor(key), GetFullKey(key));
    // Blank text from the cloud reaches the caller's value although the result is false; if the
    // cloud has nothing, value stays untouched.
    if (mirrored) value = *mirrored;
    return mirrored && !Strings::IsBlank(*mirrored);
}

std::string SaveSystem::LoadSerialized(PrefsKeysEnum key) {
    std::string json = LocalSaveStore().LoadSerialized(GetFullKey(key));
    // Only empty local text falls back on the cloud. Blank text is returned as it is, unlike in
    // LoadString.
    return json.empty() ? CloudValue<std::string>(CloudFor(key), GetFullKey(key)).value_or("") : json;
}

void SaveSystem::SetAsideUnreadable(PrefsKeysEnum key, const std::exception& error) {
    BridgeLog::LogError("Cannot read the saved " + Enum::Name(key) + ": " + error.what(), LogMessageType::FILELOADING);
    // Copies the local text, or the cloud's if there is no local text, and leaves the original in
    // place. The copy goes straight to the engine's store and gets no index entry.
    Engine::Get<KeyValueStore>().SetString(UnreadableCopyKey(key), LoadSerialized(key));
}

int SaveSystem::GetInt(PrefsKeysEnum key, int defaultValue) {
    int value = 0;
    // The result can be dropped, since a miss leaves the default in value.
    LoadInt(key, value, defaultValue);
    return value;
}

float SaveSystem::GetFloat(PrefsKeysEnum key, float defaultValue) {
    float value = 0;
    LoadFloat(key, value, defaultValue);
    return value;
}

std::string SaveSystem::GetString(PrefsKeysEnum key) {
    std::string value;
    // Asks for the result because LoadString may leave blank text in value on a miss; callers then
    // get an empty string.
    return LoadString(key, value) ? value : std::string();
}

// Looks in the local store only. Despite the parameter's name the save id goes in front: "Coins"
// is looked up as "vhCoins" when the id is "vh".
bool SaveSystem::LoadIntLegacy(const std::string& key, int& value, int defaultValue, bool addContainerSuffix) {
    const std::string prefix = addContainerSuffix ? GameSettings::GetSetting<SaveSettings>()->SaveGameId : "";
    return LocalSaveStore().LoadInt(prefix + key, value, defaultValue);
}

bool SaveSystem::Write(bool throughHold, bool uploadAtOnce) {
    // The save that this waits for asks for the cloud's copy too.
    if (!throughHold && Engine::Get<KeyValueStore>().IsHeld()) return LocalSaveStore().SaveToPersistentLocation();
    // Past the check above there is either no hold or the hold is the caller's own, so the variant
    // that ignores holds fits both.
    const bool written = LocalSaveStore().SaveWholeToPersistentLocation();
    // The last save before quitting reaches the cloud's copy on the device at once; its upload follows at the next
    // launch. One asked to go up at once skips the upload batch.
    if (_cloud)
        (uploadAtOnce || Systems::ApplicationIsQuitting()) ? _cloud->SaveDataPointNow() : _cloud->SaveDataPoint();
    // Speaks for the disk alone; the upload has only been asked for.
    return written;
}

bool SaveSystem::LoadKeySet() { return LocalSaveStore().LoadKeySet(); }

void SaveSystem::ClearKey(PrefsKeysEnum key) { ClearKeyAsync(key).Forget(); }

// This is no coroutine: the local value is gone when the call returns, and the task stands for the
// cloud's part.
Task<> SaveSystem::ClearKeyAsync(PrefsKeysEnum key) {
    LocalSaveStore().ClearKey(GetFullKey(key));
    ICloudMirror* cloud = CloudFor(key);
    return cloud ? cloud->ClearKeysAsync({GetFullKey(key)}) : Task<>::Completed();
}

void SaveSystem::ClearSaveKeys(const std::string& saveId) {
    std::vector<std::string> cleared = LocalSaveStore().ClearSaveKeys(saveId);
    // The list may name keys that were never mirrored; the mirror ignores those.
    if (_cloud) _cloud->ClearKeysAsync(std::move(cleared)).Forget();
}

// Takes the keys that survive ResetProgress as well. The callback is handed to the cloud if there
// is one, and otherwise runs at once with true.
void SaveSystem::ClearAllKeys(std::function<void(bool success)> callback) {
    LocalSaveStore().ClearAllKeys();
    if (_cloud) {
        _cloud->ClearData(std::move(callback));
    } else if (callback) {
        callback(true);
    }
}

Task<> SaveSystem::ResetProgress(std::function<void()> callback) {
    std::vector<std::string> mirrored;
    for (const PrefsKeysEnum key : PrefsKeys::All()) {
        if (PrefsKeys::IsPersistentData(key)) continue;
        LocalSaveStore().ClearKey(GetFullKey(key));
        if (IsOnlineData(key)) mirrored.push_back(GetFullKey(key));
    }
    // Until the cloud has dropped the keys too, loads would fall back on its old values, so the
    // callback waits for its report. Without a cloud it runs straight away.
    if (_cloud) co_await _cloud->ClearKeysAsync(std::move(mirrored));
    if (callback) callback();
}

// Without a source the mirror's values are laid over the local ones, and zero, empty or absent
// ones change nothing. With a source the marked keys are made to match it: a local 5 becomes 0 if
// the source holds 0, and is cleared if the source lacks the key. Keys without the mark are left
// alone in both cases.
void SaveSystem::OverrideLocalData(const ICloudValues* source) {
    for (const PrefsKeysEnum key : PrefsKeys::All()) {
        const ICloudMirror* mirror = CloudFor(key);
        if (!source) {
            if (mirror && mirror->GetProperty(GetFullKey(key)))
                CopyToLocal(*mirror, GetFullKey(key), *PrefsKeys::OnlineData(key));
            continue;
        }
        if (!IsOnlineData(key)) continue;
        const std::string& fullKey = GetFullKey(key);
        const OnlineDataAttribute mark = *PrefsKeys::OnlineData(key);
        const std::optional<KeyValueStore::Value> value = source->GetProperty(fullKey);
        // At most one of the three pointers is set. They point into value, so they hold for this
        // turn of the loop only.
        const int* number = value ? std::get_if<int>(&*value) : nullptr;
        const float* fraction = value ? std::get_if<float>(&*value) : nullptr;
        const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
        // The mark and the kind found must agree: the text "7" under an integer key is not
        // converted, and the local key is cleared.
        if (mark.PropertyType == OnlinePrefsPropertyType::Integer && number)
            LocalSaveStore().SaveInt(fullKey, mark.KeyType, *number);
        else if (mark.PropertyType == OnlinePrefsPropertyType::Float && fraction)
            LocalSaveStore().SaveFloat(fullKey, mark.KeyType, *fraction);
        else if (mark.PropertyType == OnlinePrefsPropertyType::String && text)
            LocalSaveStore().SaveSerialized(fullKey, mark.KeyType, *text);
        else
            // Absent from the cloud's save, or of another kind there: the load falls back on the cloud's copy.
            LocalSaveStore().ClearKey(fullKey);
    }
    // Comes after the loop, so that the index is written once with all the copied keys in it.
    SaveToPersistentLocation();
}

// A key that this device lacks, or whose text is blank or not UTF-8, leaves the cloud's value
// standing.
void SaveSystem::OverrideRemoteData() {
    if (!_cloud) return;
    for (const PrefsKeysEnum key : PrefsKeys::All()) {
        // Leaving out unmarked keys here also keeps GetOnlinePropertyType below from throwing.
        if (!IsOnlineData(key)) continue;
        CopyToCloud(*_cloud, GetFullKey(key), GetOnlinePropertyType(key),
                    [this, key](const std::string& text) { return IsMirrorable(*this, key, text); });
    }
    _cloud->SaveDataPoint();
    _cloud->SaveDataPointNow();
}
