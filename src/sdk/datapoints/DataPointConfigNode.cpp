#include "sdk/datapoints/DataPointConfigNode.h"

#include <nlohmann/json.hpp>

#include "engine/core/reflection/Describe.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/datapoints/SecureRandom.h"

namespace Helvanta::DataPoints::Configuration {

DESCRIBE(DataPointClientConfiguration) {
    using Node = DataPointClientConfiguration;
    type.Field("updateDatapointEndpointConfiguration", &Node::updateDatapointEndpointConfiguration)
        .Field("getDatapointEndpointConfiguration", &Node::getDatapointEndpointConfiguration)
        .Field("getDatapointsInfoEndpointConfiguration", &Node::getDatapointsInfoEndpointConfiguration)
        .Field("getDatapointAccessCodeEndpointConfiguration", &Node::getDatapointAccessCodeEndpointConfiguration)
        .Field("manageDatapointAliasEndpointConfiguration", &Node::manageDatapointAliasEndpointConfiguration)
        .Field("manageDatapointsAliasesEndpointConfiguration", &Node::manageDatapointsAliasesEndpointConfiguration)
        .Field("overrideDatapointAppIdEndpointConfiguration", &Node::overrideDatapointAppIdEndpointConfiguration)
        .Field("loginWithDeviceEndpointConfiguration", &Node::loginWithDeviceEndpointConfiguration)
        .Field("loginWithGameCenterEndpointConfiguration", &Node::loginWithGameCenterEndpointConfiguration)
        .Field("loginWithGooglePlayEndpointConfiguration", &Node::loginWithGooglePlayEndpointConfiguration)
        .Field("compressRequestsPayload", &Node::compressRequestsPayload)
        .Field("acceptCompressedResponses", &Node::acceptCompressedResponses)
        .Field("compressBigRequests", &Node::compressRequestsPayload, ::Field::Shorthand)
        .Field("acceptCompressedBigResponses", &Node::acceptCompressedResponses, ::Field::Shorthand)
        .Field("requireUniqueAppId", &Node::requireUniqueAppId)
        .Field("uniqueAppId", &Node::uniqueAppId);
}

DESCRIBE(AliasingServiceDefinition) {
    type.FormerName("DataPointProvider.Aliasing.AliasingServiceConfig")
        .FormerName("Helvanta.DataPoints.Aliasing.AliasingServiceConfig")
        .Field("key", &AliasingServiceDefinition::key)
        .Field("dataPointAliasingServiceType", &AliasingServiceDefinition::dataPointAliasingServiceType);
}

DESCRIBE(ForcedDataPointIdConfiguration) {
    using Node = ForcedDataPointIdConfiguration;
    type.Field("dataPointId", &Node::dataPointId)
        .Field("dataContainerUniqueDataId", &Node::dataContainerUniqueDataId)
        .Field("forceDataPointIdInEditor", &Node::forceDataPointIdInEditor);
}

DESCRIBE(CachedDataPointDataProviderConfiguration) {
    using Node = CachedDataPointDataProviderConfiguration;
    type.Field("defaultSaveToServer", &Node::defaultSaveToServer)
        .Field("initializeOnFailedServerConnection", &Node::initializeOnFailedServerConnection)
        .Field("forceOfflineInitialization", &Node::forceOfflineInitialization);
}

DESCRIBE(DataPointConfigNode) {
    using Node = DataPointConfigNode;
    type.Field("currentVersion", &Node::currentVersion)
        .Field("dataPointClientConfiguration", &Node::dataPointClientConfiguration)
        .Field("gameHostRequests", &Node::dataPointClientConfiguration, ::Field::Shorthand)
        .Field("dataPointClientConfig", &Node::dataPointClientConfiguration, ::Field::Shorthand)
        .Field("defaultSaveToServerCachedDataProvider", &Node::defaultSaveToServerCachedDataProvider,
               ::Field::Shorthand)
        .Field("serializedGenericData", &Node::serializedGenericData, ::Field::Shorthand)
        .Field("defaultAliasingServiceKey", &Node::defaultAliasingServiceKey)
        .Field("aliasingServices", &Node::aliasingServices)
        .Field("cachedDataPointDataProviderConfiguration", &Node::cachedDataPointDataProviderConfiguration)
        .Field("editorForcedDataPointIdentifiers", &Node::editorForcedDataPointIdentifiers)
        .Field("uniqueAppId", &Node::uniqueAppId)
        .AfterLoad(&Node::AfterLoad);
}

void DataPointConfigNode::Validate() {
    DataPointClientConfiguration& client = dataPointClientConfiguration;
    if (!uniqueAppId.empty()) client.uniqueAppId = uniqueAppId;
    if (client.requireUniqueAppId && client.uniqueAppId.empty()) client.uniqueAppId = SecureRandom::Guid();
}

bool DataPointConfigNode::UpgradeVersion() {
    if (currentVersion == Version) return false;
    if (currentVersion == 0) UpgradeFromFirstVersion();
    currentVersion = Version;
    return true;
}

void DataPointConfigNode::UpgradeFromFirstVersion() {
    // The first version kept each aliasing service as numbered entries of the generic data, every value wrapped:
    // {"aliasingServices": {"0": {"key": {"core_InstanceValue": "GameCenter"}, "dataPointAliasingServiceType": ...}}}.
    const nlohmann::json generic = nlohmann::json::parse(serializedGenericData, nullptr, false);
    const auto services = generic.is_object() ? generic.find("aliasingServices") : generic.end();
    if (generic.is_object() && services != generic.end() && services->is_object()) {
        const auto valueOf = [](const nlohmann::json& entry, const char* name) {
            const auto wrapped = entry.find(name);
            if (wrapped == entry.end() || !wrapped->is_object()) return std::string();
            const auto value = wrapped->find("core_InstanceValue");
            return value != wrapped->end() && value->is_string() ? value->get<std::string>() : std::string();
        };
        std::vector<AliasingServiceDefinition> definitions;
        for (int index = 0;; ++index) {
            const auto entry = services->find(std::to_string(index));
            if (entry == services->end() || !entry->is_object()) break;
            std::string typeName = valueOf(*entry, "dataPointAliasingServiceType");
            if (const ClassType* type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(typeName))
                typeName = type->FullName();
            definitions.push_back({valueOf(*entry, "key"), std::move(typeName)});
        }
        aliasingServices = std::move(definitions);
    }
    cachedDataPointDataProviderConfiguration = {.defaultSaveToServer = defaultSaveToServerCachedDataProvider};
}

void DataPointConfigNode::AfterLoad() {
    UpgradeVersion();
    Validate();
}

}  // namespace Helvanta::DataPoints::Configuration
