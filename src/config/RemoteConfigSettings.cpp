/*
 * Chooses which of a company's balance configurations is in force, downloads and applies one on
 * request, and keeps a compressed config text in the save. A type forced on the device comes
 * before one chosen at run time, and that before the default. A download runs from finding the
 * entry through fetching and parsing to RemoteConfigParser, which hands out the numbers; it does
 * not touch the cached text.
 */
#include "config/RemoteConfigSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "config/RemoteConfigDto.h"
#include "config/RemoteConfigParser.h"
#include "economy/company/AssemblyCompany.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/Http.h"
#include "framework/extensions/StringZipExtensions.h"
#include "framework/log/BridgeLog.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"

DESCRIBE(ConfigEntry) {
    // ConfigHash is not listed, as RememberHashOf fills it at run time.
    type.Field("configSheetName", &ConfigEntry::configSheetName)
        .Field("configType", &ConfigEntry::configType)
        .Field("CacheDownloadedConfig", &ConfigEntry::CacheDownloadedConfig)
        .Field("SourceType", &ConfigEntry::SourceType)
        .Field("ConfigUrl", &ConfigEntry::ConfigUrl)
        .Field("WebConfiguratorKey", &ConfigEntry::WebConfiguratorKey)
        .Field("FirebaseKey", &ConfigEntry::FirebaseKey)
        .Field("isCompressed", &ConfigEntry::isCompressed);
}

DESCRIBE(RemoteConfigSettings) {
    using Settings = RemoteConfigSettings;
    type.Base<Object>()
        .Field("bundledConfig", &Settings::bundledConfig)
        .Field("setMaxRankFromRemoteConfigObjectives", &Settings::setMaxRankFromRemoteConfigObjectives)
        .Field("defaultConfigurationType", &Settings::defaultConfigurationType)
        .Field("remoteConfigPrefsKey", &Settings::remoteConfigPrefsKey)
        .Field("remoteConfigOverridePrefsKey", &Settings::remoteConfigOverridePrefsKey)
        .Field("cachedConfigPrefsKey", &Settings::cachedConfigPrefsKey)
        .Field("allConfigurations", &Settings::allConfigurations)
        .Field("downloadConfigRuntime", &Settings::downloadConfigRuntime)
        .Field("configVersion", &Settings::configVersion)
        .Field("ConfigCode", &Settings::ConfigCode);
}

namespace {

// A tester's choice holds for the device, whatever the save slot.
int LoadDeviceInt(PrefsKeysEnum key) {
    int value = 0;
    LocalSaveStore().LoadInt(std::string(PrefsKeys::Name(key)), value);
    return value;
}

void SaveDeviceInt(PrefsKeysEnum key, int value) {
    LocalSaveStore().SaveInt(std::string(PrefsKeys::Name(key)), PrefsTypeEnum::RemoteConfig, value);
}

void LogFileLoading(std::string_view message) { BridgeLog::Log(message, LogMessageType::FILELOADING); }

// Drops the white space between the tokens of a JSON text.
std::string Minify(std::string_view json) {
    std::string result;
    bool inString = false;
    bool escaped = false;
    for (const char character : json) {
        // White space inside a string is content and stays: {"a b": 1} becomes {"a b":1}. The cast
        // is needed because isspace is undefined for negative values, which char may hold for
        // non-ASCII bytes.
        if (inString || !std::isspace(static_cast<unsigned char>(character))) result += character;
        if (character == '"' && !escaped) inString = !inString;
        escaped = character == '\\' && !escaped;
    }
    return result;
}

}  // namespace

void ConfigEntry::RememberHashOf(std::string_view text) {
    // Narrowing to int lets different texts share a number, and std::hash promises equal results
    // only within one run. The value suits a log line, not storage or comparison between devices.
    ConfigHash = static_cast<int>(std::hash<std::string_view>()(text));
}

ConfigType RemoteConfigSettings::CurrentConfigurationType() const {
    return ForceOverrideConfigType() ? ForcedConfigType()
                                     : _currentConfigurationType.value_or(defaultConfigurationType);
}

bool RemoteConfigSettings::ForceOverrideConfigType() const { return LoadDeviceInt(remoteConfigOverridePrefsKey) > 0; }
void RemoteConfigSettings::SetForceOverrideConfigType(bool force) {
    SaveDeviceInt(remoteConfigOverridePrefsKey, force);
}

ConfigType RemoteConfigSettings::ForcedConfigType() const {
    // The stored number is not checked against the enum; CurrentConfiguration falls back to the
    // default type when no entry matches it.
    return static_cast<ConfigType>(LoadDeviceInt(remoteConfigPrefsKey));
}
void RemoteConfigSettings::SetForcedConfigType(ConfigType type) {
    SaveDeviceInt(remoteConfigPrefsKey, static_cast<int>(type));
}

ConfigEntry* RemoteConfigSettings::FindConfiguration(ConfigType type) {
    // With duplicate types the first entry wins. The pointer leads into allConfigurations, so
    // adding or removing entries can invalidate it.
    const auto entry = std::ranges::find(allConfigurations, type, &ConfigEntry::configType);
    return entry == allConfigurations.end() ? nullptr : &*entry;
}

ConfigEntry* RemoteConfigSettings::CurrentConfiguration() {
    ConfigEntry* chosen = FindConfiguration(CurrentConfigurationType());
    // Still null when the default type has no entry either, so callers must test it.
    return chosen ? chosen : FindConfiguration(defaultConfigurationType);
}

std::string RemoteConfigSettings::CachedConfig() const {
    try {
        const std::string stored = Systems::Get<SaveSystem>()->GetString(cachedConfigPrefsKey);
        return stored.empty() ? stored : StringZipExtensions::TryDecompress(stored);
    } catch (const std::exception& error) {
        // A cache that cannot be read looks the same to the caller as no cache.
        LogFileLoading(error.what());
        return {};
    }
}

void RemoteConfigSettings::SetCachedConfig(const std::string& text) {
    try {
        // Empty text is stored unpacked, so that CachedConfig can tell it from packed data and
        // returns it as empty.
        const std::string packed = text.empty() ? text : StringZipExtensions::Compress(text);
        Systems::Get<SaveSystem>()->SaveString(cachedConfigPrefsKey, PrefsTypeEnum::RemoteConfig, packed);
    } catch (const std::exception& error) {
        LogFileLoading(error.what());
    }
}

void RemoteConfigSettings::LogConfigVersionAndHash() {
    LogFileLoading("Config version: " + configVersion.ToString());
    const ConfigEntry* entry = CurrentConfiguration();
    if (!entry) return;
    LogFileLoading(fmt::format("Config hash: {}", entry->ConfigHash));
    LogFileLoading("Config type: " + Enum::Name(entry->configType));
    LogFileLoading("Config sheet: " + entry->configSheetName);
}

void RemoteConfigSettings::Compress() const {
    std::ifstream input(compressionInputFile, std::ios::binary);
    if (!input) throw std::runtime_error("Cannot read " + compressionInputFile);
    std::ostringstream text;
    text << input.rdbuf();
    // Opened only after the input has been read in full, since opening empties an existing file.
    // Binary mode keeps Windows from altering the bytes.
    std::ofstream output(compressionOutputFile, std::ios::binary);
    // The flush forces the data out before the test below, so that a failed write is noticed
    // there.
    output << StringZipExtensions::Compress(Minify(text.str())) << std::flush;
    if (!output) throw std::runtime_error("Cannot write " + compressionOutputFile);
}

Task<> RemoteConfigSettings::ParseAndLoadRemoteConfig(ConfigType configType, Ref<AssemblyCompany> target) {
    ConfigEntry* entry = FindConfiguration(configType);
    if (!entry) {
        const std::string message = "Config you are trying to use doesn't exist: " + Enum::Name(configType);
        BridgeLog::Log(message, LogMessageType::EDITOR);
        throw DataError(message);
    }
    // Set before the request, so the choice stays even if the download or the parsing fails.
    SetCurrentConfigurationType(configType);
    // The entry pointer is used again after this suspension, so allConfigurations must keep its
    // entries in place until the download ends.
    const HttpResponse response = co_await Http::Send({.url = entry->ConfigUrl});
    if (!response.Succeeded()) throw std::runtime_error(response.error);
    // Unknown keys are skipped here, unlike in the bundled file. Parsing comes before the hash, so
    // a malformed body leaves the old hash in place.
    const RemoteConfigDto document = RemoteConfigDto::Parse(response.body);
    entry->RememberHashOf(response.body);
    RemoteConfigParser::LoadData(document, *target);
}
