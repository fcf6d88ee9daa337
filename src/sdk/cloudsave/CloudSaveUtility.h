#pragma once

#include <string>

#include "sdk/cloudsave/ICloudSaveService.h"
#include "sdk/core/config/ConfigNode.h"

namespace Helvanta::CloudSave {

// The saved game's settings.
struct CloudSaveConfigNode : ConfigNode {
    REFLECTED(CloudSaveConfigNode);
    static constexpr std::string_view Key = "cloudsave";
    static constexpr std::string_view DefaultNodeFileName = "Cloud Save Config Node";

    // The older saved game: another name, and the map as UTF-16 JSON text.
    bool useQVSDKAndroidProfile = false;
};

// The saved game's name and its bytes. By default the map goes through the SDK's binary serializer and raw DEFLATE;
// in the compatibility mode it is JSON text in UTF-16 little-endian, uncompressed. The bytes do not tell the forms
// apart: the mode in force decides.
namespace CloudSaveUtility {

inline constexpr const char* SaveProfile = "TarnwelCloudCache";
inline constexpr const char* CompatibilitySaveProfile = "cloudsave";

bool IsQVSDKCompatibilityEnabled();
std::string GetSaveProfile();

std::string Write(const CloudSaveInterface::CloudMap& map);
// Throws DataError for bytes that are no map of the mode in force.
CloudSaveInterface::CloudMap Read(const std::string& bytes);

// The two forms, whatever the mode.
std::string WriteBinary(const CloudSaveInterface::CloudMap& map);
CloudSaveInterface::CloudMap ReadBinary(const std::string& bytes);
std::string WriteCompatible(const CloudSaveInterface::CloudMap& map);
CloudSaveInterface::CloudMap ReadCompatible(const std::string& bytes);

}  // namespace CloudSaveUtility

}  // namespace Helvanta::CloudSave
