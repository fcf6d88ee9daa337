#pragma once

#include <memory>
#include <string>

#include "sdk/applinks/AppLinksService.h"

// The game's side of links. The one it understands, "deep_link_value=event", opens the current event's club: at once
// when the game runs, and once the gameplay has loaded when the link launched it.
class DeepLinksSystem {
public:
    using AppOpenTrigger = Helvanta::AppLinks::AppOpenTrigger;

    // Made on first use, for the rest of the run.
    static DeepLinksSystem& CurrentInstance();

    // Listens from the time the SDK has started.
    void Start();
    void AppOpenedWithAppLink(const Helvanta::AppLinks::IAppLink& appLink, AppOpenTrigger trigger);
    void TryLoadEventCompany();
    void Reset() { _openEventCompany = false; }
    void InvokeDebugDeepLink(const std::string& url, AppOpenTrigger trigger);

    bool OpenEventCompany() const { return _openEventCompany; }

    bool useDeepLinks = true;

private:
    void OnCoreInit();

    bool _openEventCompany = false;
    bool _started = false;
    Subscription _waiting;
    Subscription _links;
};
