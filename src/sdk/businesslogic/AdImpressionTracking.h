#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "sdk/attribution/AttributionService.h"
#include "sdk/businesslogic/RevenueSteps.h"

namespace Helvanta::BusinessLogic {

// One paid ad impression, as the mediation reports it.
struct AdImpressionInfo {
    std::string Mediation;
    std::string AdNetwork;
    std::string AdFormat;
    std::string AdUnitId;
    std::string Placement;
    // US dollars.
    double Revenue = 0;
};

// An impression of an ad source that does not report through the advertising service.
AdImpressionInfo CustomAdImpressionInfo(Attribution::AdRevenueMediation mediation, std::string placement,
                                        double revenue, std::string adNetwork, std::string adFormat,
                                        std::string adUnitId);

using RemoteValues = std::map<std::string, std::string>;

// Reports each ad impression with its revenue, adds it to the lifetime ad revenue, and sends each outlet's event for
// every revenue step newly reached. Impressions may come on any thread; the revenue is counted on the main one.
class AdImpressionTracking {
public:
    explicit AdImpressionTracking(const BusinessLogicConfigNode& configNode);

    void TrackAdImpression(const AdImpressionInfo& impression);
    void SetConfiguration(const BusinessLogicConfigNode& configNode, const RemoteValues* config);
    bool IsFbWhitelisted() const;
    bool IsMmpWhitelisted() const;
    static bool IsWhitelisted(const std::string& source, const std::set<std::string>& whitelist,
                              const std::set<std::string>& blacklist);
    EventHistory& History() { return *_eventHistory; }
    double LifetimeAdRevenue() const { return _lifetimeRevenue->Revenue(); }

private:
    void SendEventsWithAdRevenue(double revenue);
    void DynamicCheck();

    std::shared_ptr<EventHistory> _eventHistory;
    std::shared_ptr<LifetimeRevenue> _lifetimeRevenue;
    ThresholdCalculator _firebaseThresholdCalculator;
    ThresholdCalculator _mmpThresholdCalculator;
    ThresholdCalculator _facebookThresholdCalculator;
    std::set<std::string> _mmpWhitelist, _mmpBlacklist, _facebookWhitelist, _facebookBlacklist;
    bool _dynamicAdRevenueFacebook = false;
    bool _dynamicAdRevenueMmp = false;
    double _dynamicAdRevenueThreshold = 0.05;
    bool _dynamicAdRevenueReached = false;
};

// "ad_revenue_over_" and "iap_revenue_over_" names: 0.1 is 0_1, 1 is 1.
std::string StepName(float step);
// "0.000" split at the point: 5 is 5, 4.99 is 4_990.
std::string ThresholdToStringAcceptableAsEventName(float threshold);
// Whether the remote text says TRUE, in any case.
bool IsTrue(const std::string& text);

}  // namespace Helvanta::BusinessLogic
