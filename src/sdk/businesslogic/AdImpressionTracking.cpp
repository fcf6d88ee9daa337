/*
 * Turns each ad impression into analytics events and a running revenue total. TrackAdImpression
 * reports the impression to Firebase and the attribution provider from the calling thread, while
 * the revenue goes through SendEventsWithAdRevenue on the main thread. There, three calculators
 * share one lifetime total and call back with the steps to report, after which DynamicCheck
 * handles a single threshold that can be set remotely. SetConfiguration fills the whitelists and
 * blacklists, which are matched against the ad source stored from the conversion data.
 */
#include "sdk/businesslogic/AdImpressionTracking.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/analytics/FacebookAppEvents.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/firebase/FirebaseService.h"

namespace Helvanta::BusinessLogic {

namespace {

// BasicAnalyticsTracking::ConversionDataReceived writes this key as its own literal, so both must
// change together. Until it is written the source reads as "unknown", which a non-empty whitelist
// refuses unless it lists that word.
constexpr std::string_view AdSourceKey = "ZYVIK_ad_source";

Ref<Firebase::IFirebaseService> FirebaseOutlet() { return Core::GetService<Firebase::IFirebaseService>(); }
Ref<Attribution::IAttributionService> AttributionOutlet() {
    return Core::GetService<Attribution::IAttributionService>();
}

// Clears the set first, so an absent config or key leaves an empty list and not the previous one.
// Text like "a, b,,a" gives a and b: pieces are trimmed, empty ones dropped, and the set removes
// duplicates.
void ReadList(std::set<std::string>& into, const RemoteValues* config, const char* key) {
    into.clear();
    if (!config) return;
    const auto found = config->find(key);
    if (found == config->end()) return;
    for (const std::string& piece : Strings::Split(found->second, ','))
        if (const std::string trimmed(Strings::Trim(piece)); !trimmed.empty()) into.insert(trimmed);
}

const char* MediationName(Attribution::AdRevenueMediation mediation) {
    switch (mediation) {
        case Attribution::AdRevenueMediation::LevelPlay: return "LevelPlay";
        case Attribution::AdRevenueMediation::AppLovinMax: return "AppLovinMax";
        default: return "Custom";
    }
}

}  // namespace

bool IsTrue(const std::string& text) {
    std::string upper = text;
    // The unsigned char parameter is needed because toupper is undefined for negative char values.
    // Spaces are not trimmed, so " true" counts as false, as does "1".
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper == "TRUE";
}

std::string StepName(float step) {
    // Formatting the float itself gives its shortest text; widened to double, 0.1 would print as
    // 0.10000000149011612. A step of 2.5 becomes 2_5.
    std::string text = fmt::format("{}", step);
    std::ranges::replace(text, '.', '_');
    return text;
}

std::string ThresholdToStringAcceptableAsEventName(float threshold) {
    // Rounding comes before the split: 0.05 becomes "0.050" and then 0_050, while 4.9996 rounds to
    // "5.000" and ends as 5.
    const std::string text = fmt::format("{:.3f}", threshold);
    const std::size_t point = text.find('.');
    const std::string decimals = text.substr(point + 1);
    return decimals == "000" ? text.substr(0, point) : text.substr(0, point) + "_" + decimals;
}

AdImpressionInfo CustomAdImpressionInfo(Attribution::AdRevenueMediation mediation, std::string placement,
                                        double revenue, std::string adNetwork, std::string adFormat,
                                        std::string adUnitId) {
    // TrackAdImpression compares these strings, so they must match the ones there: "AppLovinMax",
    // the spelling in MediationName, would be reported as Custom. Direct and Other become "Custom"
    // too.
    const char* name = mediation == Attribution::AdRevenueMediation::LevelPlay     ? "LevelPlay"
                       : mediation == Attribution::AdRevenueMediation::AppLovinMax ? "AlMAX"
                                                                                   : "Custom";
    // Filled by position in the order of the struct, which differs from that of the parameters; as
    // the text fields share one type, the compiler would not notice a swap.
    return {name, std::move(adNetwork), std::move(adFormat), std::move(adUnitId), std::move(placement), revenue};
}

// The calculators are built from _lifetimeRevenue, so it has to stay declared above them in the
// class, since members are initialized in declaration order. A total already at 0.05 counts as
// reached, so the dynamic event is not sent for it.
AdImpressionTracking::AdImpressionTracking(const BusinessLogicConfigNode& configNode)
    : _eventHistory(std::make_shared<EventHistory>("AdImpressionTracking")),
      _lifetimeRevenue(std::make_shared<LifetimeRevenue>("ZV_LIFETIME_REVENUE")),
      _firebaseThresholdCalculator(_lifetimeRevenue, configNode.firebaseAdRevenueThresholds),
      _mmpThresholdCalculator(_lifetimeRevenue, configNode.mmpAdRevenueThresholds),
      _facebookThresholdCalculator(_lifetimeRevenue, configNode.facebookAdRevenueThresholds),
      _dynamicAdRevenueReached(_lifetimeRevenue->Revenue() >= 0.05) {}

void AdImpressionTracking::TrackAdImpression(const AdImpressionInfo& impression) {
    if (Engine::IsMainThread()) {
        SendEventsWithAdRevenue(impression.Revenue);
    } else {
        // The posted task may run after this tracker is gone. The weak pointer then fails to lock
        // and this is not touched, which holds only while _eventHistory has no other owner.
        Engine::Post([this, revenue = impression.Revenue, history = std::weak_ptr<EventHistory>(_eventHistory)] {
            if (history.lock()) SendEventsWithAdRevenue(revenue);
        });
    }
    const auto firebase = FirebaseOutlet();
    if (firebase)
        firebase->LogEvent(
            "ad_impression",
            {{"ad_platform", std::string(impression.Mediation == "LevelPlay" ? "ironSource" : "appLovinMAX")},
             {"ad_source", impression.AdNetwork},
             {"ad_format", impression.AdFormat},
             {"ad_unit_name", impression.Placement},
             {"currency", std::string("USD")},
             {"value", impression.Revenue}});
    const Attribution::AdRevenueMediation mediation =
        impression.Mediation == "LevelPlay" ? Attribution::AdRevenueMediation::LevelPlay
        : impression.Mediation == "AlMAX"   ? Attribution::AdRevenueMediation::AppLovinMax
                                            : Attribution::AdRevenueMediation::Custom;
    const auto attribution = AttributionOutlet();
    if (attribution)
        attribution->LogAdRevenue(impression.AdNetwork, mediation, impression.Revenue, "USD",
                                  {{"ad_unit", impression.AdFormat}});
    // With neither outlet nothing was reported, so no history entry is made; the revenue has been
    // counted or queued all the same.
    if (!firebase && !attribution) return;
    _eventHistory->AddToHistory(fmt::format("ad impression :{} revenue {} ({}/{}) ", impression.AdFormat,
                                            impression.Revenue, MediationName(mediation), impression.AdNetwork));
}

void AdImpressionTracking::SendEventsWithAdRevenue(double revenue) {
    // Has to come first, so that the steps and DynamicCheck are judged by a total that includes
    // this impression.
    _lifetimeRevenue->Increase(revenue);
    _firebaseThresholdCalculator.CalculateThreshold([this](float step) {
        const auto firebase = FirebaseOutlet();
        if (!firebase) return;
        _eventHistory->AddToHistory("firebase: ad_revenue_over_" + StepName(step));
        firebase->LogEventOnce("ad_revenue_over_" + StepName(step));
    });
    _mmpThresholdCalculator.CalculateThreshold([this](float step) {
        const auto attribution = AttributionOutlet();
        // Attribution gets a step only if the stored ad source passes its lists. The history entry
        // comes after this check, so it records only steps that were handed over.
        if (!IsMmpWhitelisted() || !attribution) return;
        attribution->SendEvent("ad_revenue_over_" + StepName(step));
        _eventHistory->AddToHistory("ad_revenue_over_" + StepName(step));
    });
    _facebookThresholdCalculator.CalculateThreshold([this](float step) {
        if (!IsFbWhitelisted()) return;
        // Facebook names carry two decimals: a step of 0.1 becomes ad_revenue_0_10_usd, where the
        // other outlets use ad_revenue_over_0_1.
        std::string name = fmt::format("{:.2f}", step);
        std::ranges::replace(name, '.', '_');
        name = "ad_revenue_" + name + "_usd";
        Engine::Get<FacebookAppEvents>().LogAppEvent(name);
        _eventHistory->AddToHistory(name);
    });
    DynamicCheck();
}

// Fires when the total reaches the threshold with at least one outlet switched on. With a
// threshold of 0.05, a total of 0.03 plus an impression of 0.03 gives 0.06 and sends the events;
// the flag then stops later impressions from repeating them.
void AdImpressionTracking::DynamicCheck() {
    if (_dynamicAdRevenueReached || !(_dynamicAdRevenueFacebook || _dynamicAdRevenueMmp) ||
        _lifetimeRevenue->Revenue() < _dynamicAdRevenueThreshold)
        return;
    _dynamicAdRevenueReached = true;
    if (_dynamicAdRevenueFacebook) {
        Engine::Get<FacebookAppEvents>().LogAppEvent("ad_revenue_dynamic_fb");
        _eventHistory->AddToHistory("ad_revenue_dynamic_fb");
    }
    if (const auto attribution = AttributionOutlet(); _dynamicAdRevenueMmp && attribution) {
        attribution->SendEvent("ad_revenue_dynamic_mmp");
        _eventHistory->AddToHistory("ad_revenue_dynamic_mmp");
    }
}

bool AdImpressionTracking::IsWhitelisted(const std::string& source, const std::set<std::string>& whitelist,
                                         const std::set<std::string>& blacklist) {
    // The blacklist wins over the whitelist, and an empty whitelist admits every source that is
    // not blacklisted. With whitelist {a, b} and blacklist {b}, only a passes.
    if (blacklist.contains(source)) return false;
    return whitelist.empty() || whitelist.contains(source);
}

bool AdImpressionTracking::IsFbWhitelisted() const {
    const std::string source = Engine::Get<KeyValueStore>().GetString(AdSourceKey, "unknown");
    const bool listed = IsWhitelisted(source, _facebookWhitelist, _facebookBlacklist);
    Log::Info(
        fmt::format("AdImpressionTracking :: IsFbWhitelisted :: source=>{} :: isWhitelisted=>{}", source, listed));
    return listed;
}

bool AdImpressionTracking::IsMmpWhitelisted() const {
    const std::string source = Engine::Get<KeyValueStore>().GetString(AdSourceKey, "unknown");
    const bool listed = IsWhitelisted(source, _mmpWhitelist, _mmpBlacklist);
    Log::Info(
        fmt::format("AdImpressionTracking :: IsMmpWhitelisted :: source=>{} :: isWhitelisted=>{}", source, listed));
    return listed;
}

// Changes nothing unless the node allows the remote import. With the import on, a null config
// still empties the four lists, which lets every source through, but leaves the switches and the
// threshold as they were.
void AdImpressionTracking::SetConfiguration(const BusinessLogicConfigNode& configNode, const RemoteValues* config) {
    if (!configNode.importFirebaseConfig) return;
    ReadList(_facebookWhitelist, config, "FB_REVENUE_WHITELIST");
    ReadList(_facebookBlacklist, config, "FB_REVENUE_BLACKLIST");
    ReadList(_mmpWhitelist, config, "AF_REVENUE_WHITELIST");
    ReadList(_mmpBlacklist, config, "AF_REVENUE_BLACKLIST");
    if (!config) return;
    const auto value = [config](const char* key) -> const std::string* {
        const auto found = config->find(key);
        return found == config->end() ? nullptr : &found->second;
    };
    if (const std::string* facebook = value("AD_REVENUE_DYNAMIC_FB"); facebook && IsTrue(*facebook))
        _dynamicAdRevenueFacebook = true;
    if (const std::string* mmp = value("AD_REVENUE_DYNAMIC_MMP"); mmp && IsTrue(*mmp)) _dynamicAdRevenueMmp = true;
    if (_dynamicAdRevenueFacebook || _dynamicAdRevenueMmp) {
        // Text that does not parse as an amount gives 0.05, while an absent key keeps the current
        // threshold.
        if (const std::string* threshold = value("AD_REVENUE_DYNAMIC_THRESHOLD"))
            _dynamicAdRevenueThreshold = ParseAmount(*threshold).value_or(0.05);
        // Judged anew against the current threshold. At a total of 0.12, a threshold raised from
        // 0.05 to 0.20 clears the flag, so the event can still come at 0.20; at a total of 0.25
        // the flag is set and no event follows.
        _dynamicAdRevenueReached = _lifetimeRevenue->Revenue() >= _dynamicAdRevenueThreshold;
    }
    if (const std::string* tracking = value("AF_TRACKING_IMPRESSION"); tracking && IsTrue(*tracking))
        _mmpThresholdCalculator.SetEventsEnabled(true);
}

}  // namespace Helvanta::BusinessLogic
