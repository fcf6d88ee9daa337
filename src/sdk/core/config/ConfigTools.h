#pragma once

#include <optional>

#include "sdk/core/config/Config.h"

// Loads the SDK's shipped configuration, and applies and stores the remote patch on top of it.
// With a patch goes its counter-patch, which restores the shipped values before a different patch is applied.
namespace Helvanta::ConfigTools {

inline constexpr std::string_view RelativeConfigPath = "Core/config.json";
inline constexpr std::string_view RelativeCompressedConfigPath = "Core/compressed_config.bytes";
inline constexpr std::string_view LastPatchFilename = "lastPatch.json";
inline constexpr std::string_view LastCounterPatchFilename = "lastCounterPatch.json";
inline constexpr std::string_view PatchedConfigHashKey = "Core_PatchedConfigHash";
inline constexpr std::string_view LastPatchIdKey = "Core_LastPatchId";

// The shipped configuration with the stored patch merged in; loaded once. Throws InvalidJsonFormatException.
std::shared_ptr<Config> LoadConfig(bool forceReload = false);
std::shared_ptr<Config> LoadConfigFromText(std::string_view text);
std::optional<std::string> LoadConfigText();
void ResetConfigCache();

// The checksum of the shipped text at the time the game was built; empty if the build left none.
std::string GetConfigHash();
std::string GetChecksum(std::string_view text);
bool ValidateHash(std::string_view text);
// Whether the text that was loaded last is the one the game was built with.
bool IsConfigFileUnchanged();

// Changes the live configuration; a permanent patch is also applied at every later start.
void ApplyPatch(std::string_view patchText, bool permanent);
void DeleteLastConfigPatch();
// A tree with the keys of `source` and the values of the first tree that has them, or null where neither does.
std::shared_ptr<PropertyTree> ThreeWayMerge(const PropertyTree& source, const PropertyTree* firstCheck,
                                            const PropertyTree* secondCheck);

}  // namespace Helvanta::ConfigTools
