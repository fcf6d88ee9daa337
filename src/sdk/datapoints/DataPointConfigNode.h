#pragma once

#include <vector>

#include "sdk/core/config/ConfigNode.h"
#include "sdk/gamehost/GameHostClientConfigNode.h"

namespace Helvanta::DataPoints::Configuration {

// The data-point calls, how they are sent, and the game's id that every one of them carries as "AppID".
struct DataPointClientConfiguration {
    REFLECTED_RECORD(DataPointClientConfiguration);

    using Endpoint = GameHost::EndpointConfiguration;
    Endpoint updateDatapointEndpointConfiguration{"UpdateDatapoint", false};
    Endpoint getDatapointEndpointConfiguration{"GetDatapoint", false};
    Endpoint getDatapointsInfoEndpointConfiguration{"GetDatapointsInfo", false};
    Endpoint getDatapointAccessCodeEndpointConfiguration{"GetDatapointAccessCode", false};
    Endpoint manageDatapointAliasEndpointConfiguration{"ManageDatapointAlias", false};
    Endpoint manageDatapointsAliasesEndpointConfiguration{"ManageDatapointsAliases", false};
    Endpoint overrideDatapointAppIdEndpointConfiguration{"OverrideApplicationID", false};
    Endpoint loginWithDeviceEndpointConfiguration{"AuthorizeDatapointAccessWithDeviceId", false};
    Endpoint loginWithGameCenterEndpointConfiguration{"AuthorizeDatapointAccessWithGameCenter", false};
    Endpoint loginWithGooglePlayEndpointConfiguration{"AuthorizeDatapointAccessWithGooglePlay", false};
    bool compressRequestsPayload = true;
    bool acceptCompressedResponses = true;
    bool requireUniqueAppId = true;
    std::string uniqueAppId;
};

// One aliasing service: the key callers name it by, and the class that plays it.
struct AliasingServiceDefinition {
    REFLECTED_RECORD(AliasingServiceDefinition);

    std::string key;
    std::string dataPointAliasingServiceType;
};

// A data point that editor tooling forced on a container; nothing reads it at run time.
struct ForcedDataPointIdConfiguration {
    REFLECTED_RECORD(ForcedDataPointIdConfiguration);

    std::string dataPointId;
    std::string dataContainerUniqueDataId;
    bool forceDataPointIdInEditor = false;
};

// The switches of the cached provider.
struct CachedDataPointDataProviderConfiguration {
    REFLECTED_RECORD(CachedDataPointDataProviderConfiguration);

    // For a provider that has no stored switch of its own.
    bool defaultSaveToServer = false;
    // A failed online start goes on offline on the device's copy.
    bool initializeOnFailedServerConnection = true;
    bool forceOfflineInitialization = false;
};

// The settings of the whole data-point module.
struct DataPointConfigNode : ConfigNode {
    REFLECTED(DataPointConfigNode);
    static constexpr std::string_view Key = "dataPointService";
    static constexpr unsigned Version = 1;

    // Copies the older place of the app id, and gives a required but empty one a fresh id.
    void Validate();
    bool UpgradeVersion();

    unsigned currentVersion = 0;
    DataPointClientConfiguration dataPointClientConfiguration;
    std::string defaultAliasingServiceKey;
    std::vector<AliasingServiceDefinition> aliasingServices;
    CachedDataPointDataProviderConfiguration cachedDataPointDataProviderConfiguration;
    // For editor tooling only.
    std::vector<ForcedDataPointIdConfiguration> editorForcedDataPointIdentifiers;
    // Where older files kept the app id.
    std::string uniqueAppId;
    // What files of the first version held, which the upgrade reads: the switch of the cached providers, and the
    // aliasing services in the generic data.
    bool defaultSaveToServerCachedDataProvider = false;
    std::string serializedGenericData;

private:
    void AfterLoad();
    void UpgradeFromFirstVersion();
};

}  // namespace Helvanta::DataPoints::Configuration
