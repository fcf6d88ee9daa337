#pragma once

#include "engine/core/reflection/Enum.h"
#include "sdk/attribution/AttributionService.h"
#include "sdk/core/config/ConfigNode.h"

namespace Helvanta::Attribution::AppsFlyer {

// The store a build is published in.
enum class Store { ios, google_play, amazon, samsung, huawei, xiaomi, steam, invalid };
DESCRIBE_ENUM(Store, ios, google_play, amazon, samsung, huawei, xiaomi, steam, invalid);

// "appsFlyer": the provider's keys and switches. The developer key is content.
class AppsFlyerConfigNode : public ConfigNode {
    REFLECTED(AppsFlyerConfigNode);

    static constexpr std::string_view Key = "appsFlyer";

    bool IsValid() const;

    std::string devKey;
    bool startAutomatically = true;
    bool startRequiresCustomUserId = false;
    bool usePurchaseConnector = true;
    bool userInviteAttribution = false;
    std::string oneLinkId;
    bool debugMode = false;
    bool purchaseConnectorSandbox = false;
    Store storeVariant = Store::ios;
};

// The attribution provider through its plug-in: it starts once the player has answered the consent dialog, reports
// the install's conversion data, and passes on events and ad revenue.
class AppsFlyerService final : public CoreService, public IAttributionService {
    REFLECTED(AppsFlyerService);

    ConversionStatus ConversionDataStatus() const override { return _status; }
    bool IsAttributionProviderStarted() const override { return _started; }
    std::string UniqueDeviceId() const override;
    const ConversionData& GetConversionData() const override;
    void StartAttributionProvider() override;
    void SetCustomUserId(const std::string& customUserId) override;
    void SendEvent(const std::string& eventName, const EventParameters& parameters = {}) override;
    void TrackPurchase(double revenue, const std::string& currency, const std::string& contentId) override;
    void LogAdRevenue(const std::string& monetizationNetwork, AdRevenueMediation mediation, double revenue,
                      const std::string& revenueCurrency, const EventParameters& revenueParameters) override;
    void SetAdditionalData(const EventParameters& additionalData) override;

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    bool HasRequiredConsents() const;
    void OnConversionDataSuccess(const std::string& text);
    void OnConversionDataFail(const std::string& error);

    std::shared_ptr<AppsFlyerConfigNode> _config;
    ConversionStatus _status = ConversionStatus::Unspecified;
    bool _started = false;
    bool _hasCustomUserId = false;
    Subscription _consentChanged;
    Subscription _uninstallToken;
    DisposableGroup _listening;
};

}  // namespace Helvanta::Attribution::AppsFlyer
