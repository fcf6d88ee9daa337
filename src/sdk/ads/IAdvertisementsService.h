#pragma once

#include <memory>
#include <string_view>

#include "engine/core/rx/Event.h"
#include "sdk/ads/AdResults.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta::Advertisements {

class AdUnitController;
class BannerController;

// The SDK's ads: one controller per result type, and the paid impressions.
class IAdvertisementsService : public virtual ICoreService {
public:
    // Null when there is no unit of that type.
    virtual Ref<AdUnitController> GetAdUnitController(std::string_view resultType) const = 0;
    Ref<AdUnitController> GetInterstitialController() const { return GetAdUnitController(AdResultTypes::Interstitial); }
    Ref<AdUnitController> GetRewardedController() const { return GetAdUnitController(AdResultTypes::Rewarded); }
    Ref<BannerController> GetBannerController() const;

    // Once per paid impression.
    Event<AdImpressionInfo> AdImpression;
    // True while a full-screen ad is on the screen.
    Event<bool> FullscreenAdVisibilityChanged;
};

}  // namespace Helvanta::Advertisements
