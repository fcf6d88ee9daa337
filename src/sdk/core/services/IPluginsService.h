#pragma once

#include <string>
#include <string_view>

#include "sdk/core/services/CoreService.h"

namespace Helvanta {
namespace Plugins {

// The remote parameters.
class IConfig {
public:
    virtual ~IConfig() = default;
    virtual std::string GetParameter(std::string_view key, std::string_view defaultValue) const = 0;

    Event<> NewConfigDownloaded;
};

class ITracking {
public:
    virtual ~ITracking() = default;
    virtual void LogEvent(std::string_view name) = 0;
};

}  // namespace Plugins

// The native plug-ins. The configuration names the class; without one, Core::Plugins() is empty.
class IPluginsService : public virtual ICoreService {
public:
    virtual Plugins::IConfig& Config() = 0;
    virtual Plugins::ITracking& Tracking() = 0;

    Event<> Initialized;
};

}  // namespace Helvanta
