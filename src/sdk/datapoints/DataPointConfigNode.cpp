#include "sdk/datapoints/DataPointConfigNode.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/datapoints/SecureRandom.h"

namespace Helvanta::DataPoints::Configuration {

DESCRIBE(DataPointClientConfiguration) {
    using Node = DataPointClientConfiguration;
    type.Field("updateDatapointEndpointConfiguration", &Node::updateDatapointEndpointConfiguration)
        .Field("getDatapointEndpointConfiguration", &Node::getDatapointEndpointConfiguration)
        .Field("getDatapointsInfoEndpointConfiguration", &Node::getDatapointsInfoEndpointConfiguration)
        .Field("manageDatapointsAliasesEndpointConfiguration", &Node::manageDatapointsAliasesEndpointConfiguration)
        .Field("loginWithDeviceEndpointConfiguration", &Node::loginWithDeviceEndpointConfiguration)
        .Field("loginWithGooglePlayEndpointConfiguration", &Node::loginWithGooglePlayEndpointConfiguration)
        .Field("compressRequestsPayload", &Node::compressRequestsPayload)
        .Field("acceptCompressedResponses", &Node::acceptCompressedResponses)
        .Field("requireUniqueAppId", &Node::requireUniqueAppId)
        .Field("uniqueAppId", &Node::uniqueAppId);
}

DESCRIBE(AliasingServiceDefinition) {
    type.Field("key", &AliasingServiceDefinition::key)
        .Field("dataPointAliasingServiceType", &AliasingServiceDefinition::dataPointAliasingServiceType);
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
        .Field("defaultAliasingServiceKey", &Node::defaultAliasingServiceKey)
        .Field("aliasingServices", &Node::aliasingServices)
        .Field("cachedDataPointDataProviderConfiguration", &Node::cachedDataPointDataProviderConfiguration)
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
    currentVersion = Version;
    return true;
}

void DataPointConfigNode::AfterLoad() {
    UpgradeVersion();
    Validate();
}

}  // namespace Helvanta::DataPoints::Configuration
