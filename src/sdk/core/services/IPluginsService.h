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

// The platform's mail program.
class IMail {
public:
    virtual ~IMail() = default;
    // Opens a new mail, filled in, for the player to send or drop.
    virtual void ShowComposer(std::string_view toAddress, std::string_view subject, std::string_view body,
                              bool isHtml) = 0;
};

class ISocial {
public:
    virtual ~ISocial() = default;
    virtual IMail& Mail() = 0;
};

// What the platform itself asks of the app.
class ISystem {
public:
    virtual ~ISystem() = default;

    // A native dialog comes and goes: touches must wait meanwhile.
    Event<> DisableAllTouches;
    Event<> EnableAllTouches;
};

}  // namespace Plugins

// The native plug-ins. The configuration names the class; without one, Core::Plugins() is empty. Initialize() raises
// Initialized before it returns, once its parts are ready.
class IPluginsService : public virtual ICoreService {
public:
    virtual Plugins::IConfig& Config() = 0;
    virtual Plugins::ITracking& Tracking() = 0;
    virtual Plugins::ISocial& Social() = 0;
    // None where the platform has no such interface.
    virtual Plugins::ISystem* System() { return nullptr; }

    Event<> Initialized;
};

}  // namespace Helvanta
