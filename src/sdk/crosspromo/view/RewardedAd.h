#pragma once

#include "sdk/crosspromo/AdUnitControllers.h"
#include "sdk/crosspromo/view/WebViewAds.h"

namespace Helvanta::CrossPromo {

// One showing of a rewarded creative: the page plays the promoted game's video and, when it closes, says whether the
// player watched it through to the reward.
class Rewarded final : public FullscreenWebViewAd, public IRewardedAd {
public:
    explicit Rewarded(AdBuild build) : FullscreenWebViewAd(AdUnit::Rewarded, std::move(build)) {}
    ~Rewarded() override { EndLife(); }

    void Show() override;
    void Hide() override { HideWithResult(false); }
    // Closes the ad a frame later: destroyed, then HiddenWithResult and Hidden.
    void HideWithResult(bool grantReward);

    // The result of the last close; false until then. Only a page's close that reads true grants it.
    bool GrantReward() const override { return _grantReward; }
    Event<bool> HiddenWithResult;

private:
    bool _grantReward = false;
};

// The controller of the rewarded unit: the full-screen controller, and the one that hears the rewarded pages.
class RewardedController final : public FullscreenAdUnitController {
public:
    RewardedController() : FullscreenAdUnitController(AdUnit::Rewarded) {}
    ~RewardedController() override;

    static RewardedController* Current() { return _current; }
    void Initialize() override { _current = this; }
    void Deinitialize() override;

    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);

private:
    static inline RewardedController* _current = nullptr;
};

}  // namespace Helvanta::CrossPromo
