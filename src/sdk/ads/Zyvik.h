#pragma once

#include <string>

#include "engine/core/rx/Event.h"

// The maker's facade over the SDK's ads, which the game calls. Its events come on the main thread, exactly one for
// each finished show.
namespace Zyvik {

void ShowRewarded(const std::string& placement);
void ShowInterstitial(const std::string& placement);
// Asks the unit to prepare when it has nothing ready, and answers its readiness right after.
bool IsRewardedReady(const std::string& placement, bool withCP);
bool IsInterstitialReady(const std::string& placement);
void StartCachingInterstitial();

// Switches the facade's ads off and on; the game itself never does.
void DisableAds(bool disabled);
bool AdsDisabled();

// Creates the facade once: it raises InitializationStartEvent and listens to the ad units whenever the core starts.
void StartZyvik();
bool InitializationComplete();

// A rewarded video that paid, that was closed without paying, that failed.
Event<>& VideoSuccessEvent();
Event<>& VideoCancelEvent();
Event<>& VideoFailEvent();
// An interstitial that was watched and closed, or that did not end so.
Event<>& InterstitialCloseEvent();
Event<>& InterstitialFailEvent();
Event<>& InitializationStartEvent();

// The facade's settings were moved to the core's configuration: this always throws std::logic_error saying so.
std::string GetParameter(const std::string& key);

}  // namespace Zyvik
