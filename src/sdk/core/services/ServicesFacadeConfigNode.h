#pragma once

#include <map>
#include <vector>

#include "sdk/core/config/ConfigNode.h"

namespace Helvanta {

// How the core starts, and which class each configurable service uses.
struct ServicesFacadeConfigNode : ConfigNode {
    REFLECTED(ServicesFacadeConfigNode);
    static constexpr std::string_view Key = "servicesFacade";

    // The class configured under this key, or under one of the key's older names; empty if none is.
    std::string ServiceTypeName(std::string_view typeKey) const;

    bool initializeCoreAutomatically = true;
    std::string remoteConfigHandlerTypeName = "Helvanta.Initialization.PluginsRemoteConfigHandler";
    bool waitForRemoteConfig = false;
    std::map<std::string, std::string, std::less<>> servicesConfig;
    // Full names of classes whose failure never fails the core.
    std::vector<std::string> ignoredInitializationFailureTypes;
};

}  // namespace Helvanta
