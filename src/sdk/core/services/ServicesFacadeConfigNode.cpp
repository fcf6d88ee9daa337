#include "sdk/core/services/ServicesFacadeConfigNode.h"

#include "engine/core/reflection/Describe.h"

namespace Helvanta {
namespace {

constexpr std::pair<std::string_view, std::string_view> FormerKeys[] = {
    {"advertsServiceType", "advertsModuleType"},
    {"audioServiceType", "audioModuleType"},
    {"dataServiceType", "dataModuleType"},
    {"localizationServiceType", "localeModuleType"},
    {"localizationServiceType", "localeServiceType"},
    {"loggerConfiguratorServiceType", "loggerConfiguratorType"},
    {"pluginsServiceType", "pluginsModuleType"},
    {"stateServiceType", "stateModuleType"},
    {"storeServiceType", "storeModuleType"},
};

}  // namespace

DESCRIBE(ServicesFacadeConfigNode) {
    using Node = ServicesFacadeConfigNode;
    type.Field("initializeCoreAutomatically", &Node::initializeCoreAutomatically)
        .Field("remoteConfigHandlerTypeName", &Node::remoteConfigHandlerTypeName)
        .Field("waitForRemoteConfig", &Node::waitForRemoteConfig)
        .Field("ignoredInitializationFailureTypes", &Node::ignoredInitializationFailureTypes);
    type.Field("servicesConfig", &Node::servicesConfig).Saved("modulesConfig");
}

std::string ServicesFacadeConfigNode::ServiceTypeName(std::string_view typeKey) const {
    if (const auto found = servicesConfig.find(typeKey); found != servicesConfig.end()) return found->second;
    for (const auto& [current, former] : FormerKeys) {
        if (const auto found = servicesConfig.find(former); current == typeKey && found != servicesConfig.end())
            return found->second;
    }
    return {};
}

}  // namespace Helvanta
