#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "framework/systems/GameSystem.h"
#include "save/PrefsKeysEnum.h"

enum class PrefsPropertyType : int { Int, Float, String };
DESCRIBE_ENUM(PrefsPropertyType, Int, Float, String);

// One value of an exported save.
struct SaveExportEntry {
    REFLECTED_RECORD(SaveExportEntry);

    std::string key;
    std::string rawValue;
    PrefsPropertyType propertyType = {};
    PrefsTypeEnum prefsType = {};
};

// Writes the whole local save to one file, for support: a JSON array of entries, packed by StringZipExtensions.
class SaveExportSystem : public GameSystem {
    REFLECTED(SaveExportSystem);

    // A failure is logged, and gives false.
    bool Export(const std::filesystem::path& file) const;
    // Nothing for a key that is not saved. A number that is zero comes as an empty text.
    static std::optional<SaveExportEntry> GetEntry(const std::string& fullKey);
};
