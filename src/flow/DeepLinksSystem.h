#pragma once

#include <memory>
#include <string>
#include <utility>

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
    // The test link, as though it brought the running game back from the background.
    void DebugBackFromBackground() { InvokeDebugDeepLink(_debugUrl, AppOpenTrigger::BackFromBackground); }

    bool OpenEventCompany() const { return _openEventCompany; }

    // A test link for developers, handled once the SDK has started as though it had come with the trigger given.
    bool DebugDeepLink() const { return _debugDeepLink; }
    void SetDebugDeepLink(bool on) { _debugDeepLink = on; }
    const std::string& DebugUrl() const { return _debugUrl; }
    void SetDebugUrl(std::string url) { _debugUrl = std::move(url); }
    AppOpenTrigger DebugAppOpenTrigger() const { return _debugAppOpenTrigger; }
    void SetDebugAppOpenTrigger(AppOpenTrigger trigger) { _debugAppOpenTrigger = trigger; }

    bool useDeepLinks = true;

private:
    void OnCoreInit();

    bool _openEventCompany = false;
    bool _debugDeepLink = false;
    std::string _debugUrl;
    AppOpenTrigger _debugAppOpenTrigger = AppOpenTrigger::Launch;
    bool _started = false;
    Subscription _waiting;
    Subscription _links;
};
