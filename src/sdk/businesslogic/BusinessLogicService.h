#pragma once

#include <memory>
#include <optional>

#include "sdk/businesslogic/AdImpressionTracking.h"
#include "sdk/businesslogic/BasicAnalyticsTracking.h"
#include "sdk/businesslogic/IapRevenueTracking.h"
#include "sdk/core/services/CoreService.h"
#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta::Purchases {
struct Purchase;
}

namespace Helvanta::BusinessLogic {

// The revenue rules, for ad sources and purchases that no SDK service reports.
class IBusinessLogicService : public virtual ICoreService {
public:
    virtual void TrackCustomAdImpression(const AdImpressionInfo& adImpressionInfo) = 0;
    virtual void TrackCustomPurchase(double revenue, const std::string& currency, const std::string& contentId) = 0;
};

// Hands what other services report to its three trackers: ad impressions and their revenue steps, purchase revenue
// and its steps, and the ad, click and attribution events.
class BusinessLogicService final : public CoreService, public IBusinessLogicService {
    REFLECTED(BusinessLogicService);

    void TrackCustomAdImpression(const AdImpressionInfo& adImpressionInfo) override;
    void TrackCustomPurchase(double revenue, const std::string& currency, const std::string& contentId) override;

    AdImpressionTracking* AdImpressions() { return _adImpressionTracking.get(); }
    IapRevenueTracking* Purchases() { return _iapRevenueTracking.get(); }
    BasicAnalyticsTracking* Analytics() { return _analyticsTracking.get(); }

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void SetConfiguration();
    void BindAdvertising();
    void PurchaseUpdated(const Purchases::Purchase& purchase);
    void SubscriptionUpdated(const Purchases::Purchase& purchase);

    static constexpr const char* RewardedAdType = "rewarded";
    static constexpr const char* InterstitialAdType = "interstitial";
    // No rule reports banners by their type.
    static constexpr const char* BannerAdType = "banner";

    std::shared_ptr<BusinessLogicConfigNode> _configNode;
    std::unique_ptr<IapRevenueTracking> _iapRevenueTracking;
    std::unique_ptr<AdImpressionTracking> _adImpressionTracking;
    std::unique_ptr<BasicAnalyticsTracking> _analyticsTracking;
    std::optional<RemoteValues> _remoteConfig;
    DisposableGroup _bindings;
};

// "Business Logic" of the tester panel: the trackers' logs, tracking calls by hand and the attribution's extra data.
class BusinessLogicFoldout : public TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "Business Logic"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;
};

}  // namespace Helvanta::BusinessLogic
