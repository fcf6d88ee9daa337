/*
 * Turns purchases into a lifetime sum and into events for the revenue steps that sum passes.
 * TrackPurchase raises the sum first and then lets two calculators, one per outlet, report their
 * new steps; both read the same sum but keep their own list and position. SetConfiguration can
 * replace either list with one from the remote values.
 */
#include "sdk/businesslogic/IapRevenueTracking.h"

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "platform/analytics/FacebookAppEvents.h"
#include "sdk/core/Core.h"

namespace Helvanta::BusinessLogic {

// Members are built in the order the class declares them. The sum has to come before the
// calculators, which read it in their constructors to find the step already reached.
IapRevenueTracking::IapRevenueTracking(const BusinessLogicConfigNode& configNode)
    : _eventHistory(std::make_shared<EventHistory>("IapRevenueTracking")),
      _lifetimeRevenue(std::make_shared<LifetimeRevenue>("ZV_LIFETIME_IAP_REVENUE")),
      _mmpThresholdCalculator(_lifetimeRevenue, configNode.mmpIapRevenueThresholds),
      _facebookThresholdCalculator(_lifetimeRevenue, configNode.facebookIapRevenueThresholds) {}

void IapRevenueTracking::TrackPurchase(const std::string& baseCost) {
    // Text that is no number leaves the sum as it was, but the event and the step checks below
    // still run.
    if (const std::optional<double> cost = ParseAmount(baseCost)) _lifetimeRevenue->Increase(*cost);
    Engine::Get<FacebookAppEvents>().LogAppEvent("custom_iap_fb_sdk");
    _mmpThresholdCalculator.CalculateThreshold([this](float step) {
        const auto attribution = Core::GetService<Attribution::IAttributionService>();
        if (!attribution) return;
        const std::string name = "iap_revenue_over_" + ThresholdToStringAcceptableAsEventName(step) + "_mmp";
        attribution->SendEvent(name);
        _eventHistory->AddToHistory(name);
    });
    _facebookThresholdCalculator.CalculateThreshold([this](float step) {
        const std::string name = "iap_revenue_over_" + ThresholdToStringAcceptableAsEventName(step) + "_fb";
        Engine::Get<FacebookAppEvents>().LogAppEvent(name);
        _eventHistory->AddToHistory(name);
    });
}

void IapRevenueTracking::TrackCustomPurchase(double, const std::string&, const std::string&) {
    Engine::Get<FacebookAppEvents>().LogAppEvent("custom_iap_fb_sdk");
    _eventHistory->AddToHistory("custom_iap_fb_sdk");
}

void IapRevenueTracking::SetConfiguration(const BusinessLogicConfigNode& configNode, const RemoteValues* config) {
    if (!configNode.importFirebaseConfig) return;
    ReadThresholdList(_facebookThresholdCalculator, "IAP_REVENUE_FB_THRESHOLD_LIST", config);
    ReadThresholdList(_mmpThresholdCalculator, "IAP_REVENUE_MMP_THRESHOLD_LIST", config);
}

void IapRevenueTracking::ReadThresholdList(ThresholdCalculator& calculator, const std::string& key,
                                           const RemoteValues* config) {
    // With no remote values, or none under this key, the calculator keeps the list it has.
    if (!config) return;
    const auto found = config->find(key);
    if (found == config->end()) return;
    auto configuration = std::make_shared<ThresholdCalculatorConfiguration>();
    // Puts the step 0 in front, as Validate does for the node's lists. The comma always parts two
    // steps, even though ParseAmount allows thousands separators: "1,500" gives 0, 1 and 500.
    configuration->thresholds.push_back(0);
    for (const std::string& piece : Strings::Split(found->second, ',', Strings::Empty::Remove))
        if (const std::optional<double> step = ParseAmount(piece); step && *step > 0)
            configuration->thresholds.push_back(static_cast<float>(*step));
    // A remote list switches the events on even where the node had them off. The object is new, so
    // the node's own configuration is not changed.
    configuration->eventsEnabled = true;
    calculator.UpdateConfiguration(std::move(configuration));
}

}  // namespace Helvanta::BusinessLogic
