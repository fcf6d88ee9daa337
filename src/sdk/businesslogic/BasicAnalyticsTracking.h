#pragma once

#include <map>
#include <memory>
#include <string>

#include "sdk/attribution/AttributionService.h"
#include "sdk/businesslogic/AdImpressionTracking.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta::BusinessLogic {

// Ad fills, shows, failures and clicks; the "no_tablet" event; and where the player came from, as user properties.
class BasicAnalyticsTracking {
public:
    explicit BasicAnalyticsTracking(const BusinessLogicConfigNode& configNode);

    void TrackAdFill(const std::string& adType);
    void TrackAdDisplay(const std::string& adType, const std::string& placement);
    void TrackAdFail(const std::string& adType, const std::string& placement);
    void TrackAdClick(bool isCrossPromotion);
    void ConversionDataReceived(const Attribution::ConversionData& conversionData);
    void ConversionDataFail(const std::string& error);
    void SetConfiguration(const BusinessLogicConfigNode& configNode, const RemoteValues* config);
    // From the window's size and dots per inch: a diagonal of 7 inches or more.
    static bool IsTablet();
    EventHistory& History() { return *_eventHistory; }

private:
    std::shared_ptr<EventHistory> _eventHistory;
    bool _facebookMediationClickedEvents = false;
    bool _mmpMediationClickedEvents = false;
    bool _facebookCrossPromotionClickedEvents = false;
    bool _mmpCrossPromotionClickedEvents = false;
};

// Tells the attribution provider, as it starts, the versions of the SDK's ad, attribution and facade modules.
class AttributionLogicService final : public CoreService {
    REFLECTED(AttributionLogicService);

    void SendAdditionalData();
    static std::map<std::string, std::string> GetAdditionalData();

private:
    void OnInitialize() override;
    void OnDeinitialize() override { _attributionService = nullptr; }

    Ref<Attribution::IAttributionService> _attributionService;
};

}  // namespace Helvanta::BusinessLogic
