#pragma once

#include "sdk/crosspromo/AdUnitControllers.h"
#include "sdk/crosspromo/view/WebViewAds.h"

namespace Helvanta::CrossPromo {

// One showing of a rewarded creative: the page plays the promoted game's video and, when it closes, says whether the
// player watched it through to the reward.
class Rewarded final : public WebViewAd, public ISplitAd, public IRewardedAd {
public:
    using WebViewAd::WebViewAd;
    ~Rewarded() override { EndLife(); }

    void Show() override;
    void Click() override;
    void Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) override;
    void Hide() override { HideWithResult(false); }
    // Closes the ad a frame later: destroyed, then HiddenWithResult and Hidden.
    void HideWithResult(bool grantReward);
    void Destroy() override { MarkDestroyed(); }
    void Impress() override { ImpressOnce(AdUnit::Rewarded); }
    void Impress(const std::string& appId, const std::vector<std::string>& impressionEndpoints) override;
    void OnAdExecuted(bool success);

    // The result of the last close; false until then. Only a page's close that reads true grants it.
    bool GrantReward() const override { return _grantReward; }
    Event<bool> HiddenWithResult;

private:
    Task<> RunClick();
    Task<> RunSplitClick(std::string appId, std::vector<std::string> clickEndpoints);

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
