#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/Version.h"
#include "engine/core/async/Task.h"
#include "save/PrefsKeysEnum.h"

class AssemblyCompany;

enum class ConfigSourceType { WebConfigurator = 0, DirectJsonUrl = 1, FirebaseConfig = 2 };
DESCRIBE_ENUM(ConfigSourceType, WebConfigurator, DirectJsonUrl, FirebaseConfig);

// Stored by number.
enum class ConfigType {
    Production = 0,
    Develop = 1,
    ProductionTestGroupA = 2,
    ProductionTestGroupB = 3,
    FeatureTests = 4,
    ProductionEditor = 5,
};
DESCRIBE_ENUM(ConfigType, Production, Develop, ProductionTestGroupA, ProductionTestGroupB, FeatureTests,
              ProductionEditor);

// One place that a company's balance can be downloaded from.
struct ConfigEntry {
    REFLECTED_RECORD(ConfigEntry);

    bool DownloadFromWebConfig() const { return SourceType == ConfigSourceType::WebConfigurator; }
    bool DownloadFromDirectSource() const { return SourceType == ConfigSourceType::DirectJsonUrl; }
    bool DownloadFromFirebase() const { return SourceType == ConfigSourceType::FirebaseConfig; }
    void RememberHashOf(std::string_view text);

    std::string configSheetName;
    ConfigType configType = ConfigType::Production;
    // The last good document is kept, and used when nothing arrives.
    bool CacheDownloadedConfig = false;
    ConfigSourceType SourceType = ConfigSourceType::WebConfigurator;
    std::string ConfigUrl;
    std::string WebConfiguratorKey;
    std::string FirebaseKey;
    bool isCompressed = false;
    // Of the text that was last applied, for logs.
    int ConfigHash = 0;
};

// Where a company's balance comes from: the document that ships with the game, and the sources of an optional one
// that is laid over it.
class RemoteConfigSettings : public Object {
    REFLECTED(RemoteConfigSettings);

    // A tester's choice, which is stored, wins over that of an A/B test, which is not.
    ConfigType DefaultConfigurationType() const { return defaultConfigurationType; }
    ConfigType CurrentConfigurationType() const;
    void SetCurrentConfigurationType(ConfigType type) { _currentConfigurationType = type; }
    bool ForceOverrideConfigType() const;
    void SetForceOverrideConfigType(bool force);
    ConfigType ForcedConfigType() const;
    void SetForcedConfigType(ConfigType type);
    // Falls back on the default type's entry. Null when there is neither.
    ConfigEntry* CurrentConfiguration();

    std::string CachedConfig() const;
    void SetCachedConfig(const std::string& text);

    // Every accepted document carries exactly this version.
    const Version& ConfigVersion() const { return configVersion; }
    bool AutomaticallyDownloadConfig() const { return downloadConfigRuntime; }
    void LogConfigVersionAndHash();

    // For designers: packs one file into the other as a compressed source expects it; and tries out a source's URL.
    void Compress() const;
    Task<> ParseAndLoadRemoteConfig(ConfigType configType, Ref<AssemblyCompany> target);

    // The content file that ships with the game, if any, and whether it has been applied in this run.
    std::string bundledConfig;
    bool BundledConfigApplied = false;

    // The document's missions decide the highest rank.
    bool setMaxRankFromRemoteConfigObjectives = true;
    ConfigType defaultConfigurationType = ConfigType::Production;
    PrefsKeysEnum remoteConfigPrefsKey = PrefsKeysEnum::RemoteConfigType;
    PrefsKeysEnum remoteConfigOverridePrefsKey = PrefsKeysEnum::RemoteConfigTypeOverride;
    PrefsKeysEnum cachedConfigPrefsKey = PrefsKeysEnum::CachedConfig;
    std::vector<ConfigEntry> allConfigurations;
    bool downloadConfigRuntime = false;
    Version configVersion;
    // That of the document applied last; the version label shows it.
    std::string ConfigCode;
    std::string compressionInputFile;
    std::string compressionOutputFile;

private:
    ConfigEntry* FindConfiguration(ConfigType type);

    std::optional<ConfigType> _currentConfigurationType;
};
