/*
 * Copies the cloud's values into a folder of compressed JSON files, one per cloud key, and puts
 * them back on request. SaveData fills a sibling folder first and then swaps it in by renaming.
 * LoadData undoes a half-done swap if it finds one, fills the local store from the files, writes
 * that to disk and then pushes it to the cloud. Both name the files by SaveSystem's full keys, and
 * both need the path that AwakeSystem sets.
 */
#include "save/transfer/SaveBackupSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "framework/extensions/StringZipExtensions.h"
#include "framework/log/BridgeLog.h"
#include "save/ICloudMirror.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"
#include "save/transfer/FileManager.h"
#include "save/transfer/SaveExportSystem.h"
#include "sdk/core/system/ApplicationPaths.h"

namespace fs = std::filesystem;

DESCRIBE(SaveBackupSystem) { type.Base<GameSystem>(); }

namespace {

// The backup being written, and the last one while the new one takes its place.
fs::path Sibling(const fs::path& folder, std::string_view suffix) {
    // The path ends in a separator, so this first parent_path() strips only that: "x/backup/"
    // becomes "x/backup", and the suffix ".new" then gives "x/backup.new". Sharing a parent folder
    // lets SaveData swap by renaming instead of copying.
    fs::path path = folder.parent_path();
    return path.parent_path() / (path.filename().string() + std::string(suffix));
}

// The cloud's value of a key, read as the kind that the cloud mark gives it: another kind, or none, is the default.
SaveExportEntry CloudEntry(const ICloudValues& cloud, const std::string& fullKey, const OnlineDataAttribute& mark) {
    const std::optional<KeyValueStore::Value> value = cloud.GetProperty(fullKey);
    SaveExportEntry entry{.key = fullKey, .prefsType = mark.KeyType};
    switch (mark.PropertyType) {
        case OnlinePrefsPropertyType::Integer: {
            // A missing value, or one of another kind, gives null and is written as 0. The file
            // exists all the same, so LoadData sets the key to 0 instead of skipping it.
            const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
            entry.propertyType = PrefsPropertyType::Int;
            entry.rawValue = NumberFormat::Format(number ? *number : 0);
            return entry;
        }
        case OnlinePrefsPropertyType::Float: {
            const auto* number = value ? std::get_if<float>(&*value) : nullptr;
            entry.propertyType = PrefsPropertyType::Float;
            entry.rawValue = NumberFormat::Format(number ? *number : 0.0f, "R");
            return entry;
        }
        case OnlinePrefsPropertyType::String: {
            const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
            entry.propertyType = PrefsPropertyType::String;
            entry.rawValue = text ? *text : std::string();
            return entry;
        }
    }
    // Reached only by a mark outside the three kinds above; the throw stops the backup before the
    // swap.
    BridgeLog::LogError("Backup data type error. " + fullKey, LogMessageType::FILELOADING);
    throw std::invalid_argument("Backup data type error. " + fullKey);
}

}  // namespace

void SaveBackupSystem::AwakeSystem() {
    // The empty last part adds the trailing separator that the parent_path() calls in SaveData and
    // LoadData strip again.
    _path = Engine::Get<Helvanta::ApplicationPaths>().PersistentDataPath() / "backup" / "";
    EngineLog::Info("BACKUP SYSTEM PATH: " + _path.string());
}

bool SaveBackupSystem::HasBackup() const { return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::HasBackup) == 1; }

void SaveBackupSystem::SaveData() {
    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    const fs::path written = Sibling(_path, ".new");
    const fs::path previous = Sibling(_path, ".old");
    const fs::path folder = _path.parent_path();
    try {
        BridgeLog::Log("Saving backup data", LogMessageType::FILELOADING);
        const Ref<ICloudMirror> cloud = saves->CloudMirror();
        if (!cloud) throw std::runtime_error("There is no cloud copy to back up");
        // Files left by an interrupted run would otherwise be swapped in with the new ones.
        fs::remove_all(written);
        fs::create_directories(written);
        for (const PrefsKeysEnum key : PrefsKeys::All()) {
            const std::optional<OnlineDataAttribute> mark = PrefsKeys::OnlineData(key);
            if (!mark) continue;
            const std::string& fullKey = saves->GetFullKey(key);
            FileManager::WriteAll(StringZipExtensions::Compress(SavedJson::Write(CloudEntry(*cloud, fullKey, *mark))),
                                  written / fullKey);
        }
        // The swap: a crash between the two renames leaves the last backup under ".old", where the next one finds it.
        if (fs::exists(folder)) fs::rename(folder, previous);
        fs::rename(written, folder);
        fs::remove_all(previous);
        saves->SaveInt(PrefsKeysEnum::HasBackup, PrefsTypeEnum::Setting, 1);
    } catch (const std::exception& error) {
        BridgeLog::LogError(error.what(), LogMessageType::FILELOADING);
        std::error_code ignored;
        // The error_code overloads report file system errors without throwing, so the cleanup does
        // not replace the error rethrown below.
        fs::remove_all(written, ignored);
        // When the first rename worked and the second failed, the last backup exists only under
        // ".old" and moves back here.
        if (!fs::exists(folder, ignored) && fs::exists(previous, ignored)) fs::rename(previous, folder, ignored);
        saves->SaveToPersistentLocation();
        throw;
    }
    saves->SaveToPersistentLocation();
}

void SaveBackupSystem::LoadData() {
    const fs::path folder = _path.parent_path();
    // Having ".old" without the real folder means that SaveData stopped between its two renames.
    if (const fs::path previous = Sibling(_path, ".old"); !fs::exists(folder) && fs::exists(previous))
        fs::rename(previous, folder);
    if (!fs::exists(folder)) {
        BridgeLog::LogError("Backup path doesnt exist! " + _path.string(), LogMessageType::FILELOADING);
        return;
    }
    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    PlayerPrefSaveConfig& store = LocalSaveStore();
    for (const PrefsKeysEnum key : PrefsKeys::All()) {
        const fs::path file = folder / saves->GetFullKey(key);
        // A key without a file keeps its local value, as does one that no longer has the cloud
        // mark.
        if (!fs::exists(file) || !PrefsKeys::OnlineData(key)) continue;
        SaveExportEntry entry;
        if (!SavedJson::ReadIfAny(StringZipExtensions::TryDecompress(FileManager::ReadAll(file)), entry))
            throw DataError(file.string() + " is empty");
        switch (entry.propertyType) {
            case PrefsPropertyType::Int:
                // For text that is no number, value() throws and ends the load.
                store.SaveInt(entry.key, entry.prefsType, NumberFormat::TryParseInt(entry.rawValue).value());
                break;
            case PrefsPropertyType::Float:
                store.SaveFloat(entry.key, entry.prefsType, NumberFormat::TryParseFloat(entry.rawValue).value());
                break;
            case PrefsPropertyType::String: store.SaveString(entry.key, entry.prefsType, entry.rawValue); break;
            default: throw std::out_of_range(entry.key + ": unknown kind of value");
        }
    }
    // Both calls wait for the whole loop, so a file that throws ends the method before either. The
    // store must hold the backup first, because OverrideRemoteData() lets the device's values win.
    store.SaveToPersistentLocation();
    saves->OverrideRemoteData();
}
