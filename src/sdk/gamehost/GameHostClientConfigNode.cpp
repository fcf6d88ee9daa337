/*
 * Describes the client's configuration to the reflection system and brings a loaded node up to
 * date. After loading, AfterLoad first upgrades the node's version and then repairs the name of
 * the web request type. MergeEndpointConfiguration is used later, once per request, to settle
 * which timeout and retry rules apply.
 */
#include "sdk/gamehost/GameHostClientConfigNode.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/system/ReflectionUtility.h"

namespace Helvanta::GameHost {

DESCRIBE(EndpointConfiguration) {
    using Endpoint = EndpointConfiguration;
    type.Field("endpointName", &Endpoint::endpointName)
        .Field("useCustomConfiguration", &Endpoint::useCustomConfiguration)
        .Field("timeoutSeconds", &Endpoint::timeoutSeconds)
        .Field("retryRequestOnFailure", &Endpoint::retryRequestOnFailure)
        .Field("retryDelaySeconds", &Endpoint::retryDelaySeconds)
        .Field("retryLimit", &Endpoint::retryLimit);
}

DESCRIBE(RequestConfiguration) {
    type.Field("timeoutSeconds", &RequestConfiguration::timeoutSeconds)
        .Field("retryRequestOnFailure", &RequestConfiguration::retryRequestOnFailure)
        .Field("retryDelaySeconds", &RequestConfiguration::retryDelaySeconds)
        .Field("retryLimit", &RequestConfiguration::retryLimit);
}

DESCRIBE(RequestParameter) { type.Field("key", &RequestParameter::key).Field("value", &RequestParameter::value); }

DESCRIBE(GameHostClientConfigNode) {
    using Node = GameHostClientConfigNode;
    // AfterLoad is registered with the fields, as the hook that runs the upgrade and the name
    // check.
    type.Field("currentVersion", &Node::currentVersion)
        .Field("webRequestType", &Node::webRequestType)
        .Field("serverEndpointUrlFormat", &Node::serverEndpointUrlFormat)
        .Field("startSessionEndpointConfiguration", &Node::startSessionEndpointConfiguration)
        .Field("validateSessionEndpointConfiguration", &Node::validateSessionEndpointConfiguration)
        .Field("defaultEndpointConfiguration", &Node::defaultEndpointConfiguration)
        .Field("authenticationStringFormat", &Node::authenticationStringFormat)
        .Field("randomStringLength", &Node::randomStringLength)
        .Field("authenticationSecretKey", &Node::authenticationSecretKey)
        .Field("startSessionOnInitialize", &Node::startSessionOnInitialize)
        .Field("customParameters", &Node::customParameters)
        .Field("requestTimeoutSeconds", &Node::requestTimeoutSeconds)
        .AfterLoad(&Node::AfterLoad);
}

EndpointConfiguration RequestConfiguration::MergeEndpointConfiguration(const EndpointConfiguration& endpoint) const {
    // All or nothing: the settings are never mixed field by field. An endpoint with a timeout of 5
    // but without useCustomConfiguration gets the default's timeout, say 30, and the default's
    // retry rules; only its name survives.
    if (endpoint.useCustomConfiguration) return endpoint;
    EndpointConfiguration merged(endpoint.endpointName, true);
    merged.timeoutSeconds = timeoutSeconds;
    merged.retryRequestOnFailure = retryRequestOnFailure;
    merged.retryDelaySeconds = retryDelaySeconds;
    merged.retryLimit = retryLimit;
    return merged;
}

void GameHostClientConfigNode::Validate() {
    // An empty name and one that resolves stay as they are. Otherwise a type known under a former
    // name is replaced by its present full name, and a name that matches nothing is left
    // unchanged.
    if (webRequestType.empty() || Utility::ReflectionUtility::GetType(webRequestType)) return;
    if (const ClassType* type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(webRequestType))
        webRequestType = type->FullName();
}

bool GameHostClientConfigNode::UpgradeVersion() {
    if (currentVersion == CurrentVersion) return false;
    // Only version 0 carries its timeout over: a requestTimeoutSeconds of 20 becomes the default
    // endpoint's timeoutSeconds. Any other differing version is just marked as current. The result
    // tells whether the node changed.
    if (currentVersion == 0) defaultEndpointConfiguration.timeoutSeconds = requestTimeoutSeconds;
    currentVersion = CurrentVersion;
    return true;
}

void GameHostClientConfigNode::AfterLoad() {
    UpgradeVersion();
    Validate();
}

}  // namespace Helvanta::GameHost
