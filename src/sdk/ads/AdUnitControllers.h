#pragma once

#include "sdk/ads/AdUnitController.h"

namespace Helvanta::Advertisements {

// Tells the advertising service when its full-screen ads come and go.
class InterstitialController : public AdUnitController {
public:
    InterstitialController();
    std::string ClassName() const override { return "InterstitialController"; }
    AdResult GetDefaultResult() const override;
};

class RewardedController : public AdUnitController {
public:
    RewardedController();
    std::string ClassName() const override { return "RewardedController"; }
    AdResult GetDefaultResult() const override;
};

// A banner is loaded, shown, hidden and destroyed; it has no finish of its own.
class BannerController : public AdUnitController,
                         public IAdEventHandler<FullscreenAdShownEvent>,
                         public IAdEventHandler<FullscreenAdHiddenEvent> {
public:
    BannerController() : AdUnitController(std::string(AdResultTypes::Banner)) {}
    std::string ClassName() const override { return "BannerController"; }
    AdResult GetDefaultResult() const override;

    void Prepare(const std::string& placement) override;
    void Hide();
    void Destroy();
    // A full-screen ad covers the banner.
    void OnAdEvent(const FullscreenAdShownEvent& event) override;
    void OnAdEvent(const FullscreenAdHiddenEvent& event) override;

protected:
    void ShowInternal(const std::string& placement) override;
    void HandleFinish(AdResult result) override;

private:
    bool _coveredByFullscreen = false;
};

}  // namespace Helvanta::Advertisements
