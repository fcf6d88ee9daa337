#pragma once

#include <memory>
#include <string>

#include "sdk/businesslogic/AdImpressionTracking.h"

namespace Helvanta::BusinessLogic {

// Adds each purchase's base cost to the lifetime purchase revenue and sends the attribution provider's and the social
// network's events for every revenue step newly reached.
class IapRevenueTracking {
public:
    explicit IapRevenueTracking(const BusinessLogicConfigNode& configNode);

    // The base cost as decimal text; one that is no number adds nothing.
    void TrackPurchase(const std::string& baseCost);
    void TrackCustomPurchase(double revenue, const std::string& currency, const std::string& contentId);
    void SetConfiguration(const BusinessLogicConfigNode& configNode, const RemoteValues* config);
    static void ReadThresholdList(ThresholdCalculator& calculator, const std::string& key, const RemoteValues* config);
    EventHistory& History() { return *_eventHistory; }
    double LifetimePurchaseRevenue() const { return _lifetimeRevenue->Revenue(); }

private:
    std::shared_ptr<EventHistory> _eventHistory;
    std::shared_ptr<LifetimeRevenue> _lifetimeRevenue;
    ThresholdCalculator _mmpThresholdCalculator;
    ThresholdCalculator _facebookThresholdCalculator;
};

}  // namespace Helvanta::BusinessLogic
