#include "save/transfer/SaveExportSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Strings.h"
#include "engine/core/Utf8.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/log/BridgeLog.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"
#include "save/transfer/FileManager.h"
#include "save/transfer/SaveConverters.h"

DESCRIBE(SaveExportEntry) {
    type.Field("key", &SaveExportEntry::key)
        .Field("rawValue", &SaveExportEntry::rawValue)
        .Field("propertyType", &SaveExportEntry::propertyType)
        .Field("prefsType", &SaveExportEntry::prefsType);
}

DESCRIBE(SaveExportSystem) { type.Base<GameSystem>(); }

bool SaveExportSystem::Export(const std::filesystem::path& file) const {
    try {
        std::vector<SaveExportEntry> entries;
        for (const PrefsKeysEnum key : PrefsKeys::All()) {
            if (auto entry = GetEntry(Systems::Get<SaveSystem>()->GetFullKey(key)))
                entries.push_back(std::move(*entry));
        }
        FileManager::WriteAll(Exporter<std::vector<SaveExportEntry>>::Export(SaveExportConverter(), entries), file);
        return true;
    } catch (const std::exception& error) {
        BridgeLog::LogError(error.what(), LogMessageType::FILELOADING);
        return false;
    }
}

std::optional<SaveExportEntry> SaveExportSystem::GetEntry(const std::string& fullKey) {
    const PlayerPrefSaveConfig& store = LocalSaveStore();
    PrefsTypeEnum category{};
    if (!store.TryGetKeyType(fullKey, category)) return std::nullopt;
    // By the kind stored, so that a zero goes out as a number and comes back as one, not as the key's default.
    const KeyValueStore::Value* stored = Engine::Get<KeyValueStore>().Find(fullKey);
    if (const auto* number = stored ? std::get_if<std::int32_t>(stored) : nullptr)
        return SaveExportEntry{fullKey, NumberFormat::Format(*number), PrefsPropertyType::Int, category};
    if (const auto* number = stored ? std::get_if<float>(stored) : nullptr)
        return SaveExportEntry{fullKey, NumberFormat::Format(*number, "R"), PrefsPropertyType::Float, category};
    std::string text;
    store.LoadString(fullKey, text);
    // Bytes damaged on the disk would spoil the whole file; the rest of the save still goes.
    if (!Strings::IsUtf8(text)) {
        BridgeLog::LogWarning(fullKey + " is left out of the export: it is not text", LogMessageType::FILELOADING);
        return std::nullopt;
    }
    return SaveExportEntry{fullKey, text, PrefsPropertyType::String, category};
}
