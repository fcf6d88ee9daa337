/*
 * Sends ad events and the player's attribution source to the analytics outlets, and gives the
 * attribution provider version data about the SDK modules. The Track methods report fills,
 * displays, failures and clicks, with clicks switched per outlet by the config node and then by
 * remote values. ConversionDataReceived stores the ad source that the revenue whitelists in
 * AdImpressionTracking read. AttributionLogicService works apart from the tracker: on
 * initialization it gathers the module versions and passes them on.
 */
#include "sdk/businesslogic/BasicAnalyticsTracking.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/analytics/FacebookAppEvents.h"
#include "sdk/core/Core.h"
#include "sdk/core/info/CoreModuleInfo.h"
#include "sdk/core/log/Log.h"
#include "sdk/firebase/FirebaseService.h"

namespace Helvanta::BusinessLogic {

namespace {

Ref<Firebase::IFirebaseService> FirebaseOutlet() { return Core::GetService<Firebase::IFirebaseService>(); }

}  // namespace

BasicAnalyticsTracking::BasicAnalyticsTracking(const BusinessLogicConfigNode& configNode)
    : _eventHistory(std::make_shared<EventHistory>("BasicAnalyticsTracking")) {
    // A screen of unknown density counts as no tablet, so the event is sent for it as well.
    if (const auto firebase = FirebaseOutlet(); firebase && !IsTablet()) {
        firebase->LogEventOnce("no_tablet");
        _eventHistory->AddToHistory("firebase: no_tablet");
    }
    // Null remote values leave the click switches at the node's settings until a later call brings
    // remote ones.
    SetConfiguration(configNode, nullptr);
}

bool BasicAnalyticsTracking::IsTablet() {
    const float dpi = Screen::Dpi();
    // Written as a negation so that a NaN density is refused along with zero and negative ones,
    // before it can reach the divisions.
    if (!(dpi > 0)) return false;
    const double height = static_cast<float>(Screen::Height()) / dpi;
    const double width = static_cast<float>(Screen::Width()) / dpi;
    // The diagonal in inches decides. 1600 by 2560 pixels at 320 dpi is 5 by 8, about 9.4, a
    // tablet; 1080 by 2400 at 400 dpi is 2.7 by 6, about 6.6, and is not.
    return std::sqrt(height * height + width * width) >= 7.0;
}

// Starts from the config node on each call, so a key no longer among the remote values falls back
// to the node's setting and not to the last remote one.
void BasicAnalyticsTracking::SetConfiguration(const BusinessLogicConfigNode& configNode, const RemoteValues* config) {
    _facebookMediationClickedEvents = configNode.facebookMediationClickedEvents;
    _mmpMediationClickedEvents = configNode.mmpMediationClickedEvents;
    _facebookCrossPromotionClickedEvents = configNode.facebookCrossPromotionClickedEvents;
    _mmpCrossPromotionClickedEvents = configNode.mmpCrossPromotionClickedEvents;
    if (!config || !configNode.importFirebaseConfig) return;
    const std::pair<const char*, bool*> flags[] = {
        {"MEDIATION_CLICK_FB", &_facebookMediationClickedEvents},
        {"MEDIATION_CLICK_MMP", &_mmpMediationClickedEvents},
        {"CP_CLICK_FB", &_facebookCrossPromotionClickedEvents},
        {"CP_CLICK_MMP", &_mmpCrossPromotionClickedEvents},
    };
    // A key that is present decides either way: any text but TRUE switches the event off, even if
    // the node had it on.
    for (const auto& [key, flag] : flags)
        if (const auto found = config->find(key); found != config->end()) *flag = IsTrue(found->second);
}

void BasicAnalyticsTracking::TrackAdFill(const std::string& adType) {
    const auto firebase = FirebaseOutlet();
    // Without Firebase neither event nor history entry is made, so the history holds only what was
    // handed over; the display and fail methods keep the same rule.
    if (!firebase) return;
    firebase->LogEvent("ad_fill", {{"ad_type", adType}});
    _eventHistory->AddToHistory("ad_fill: " + adType);
}

void BasicAnalyticsTracking::TrackAdDisplay(const std::string& adType, const std::string& placement) {
    const auto firebase = FirebaseOutlet();
    if (!firebase) return;
    firebase->LogEvent("ad", {{"ad_type", adType}, {"ad_location", placement}});
    // A rewarded ad sends two events, ad and ad_video. The match is exact, so "Rewarded" would
    // send only the first.
    if (adType == "rewarded") firebase->LogEvent("ad_video", {{"ad_location", placement}});
    _eventHistory->AddToHistory("ad: " + adType + " - " + placement);
}

void BasicAnalyticsTracking::TrackAdFail(const std::string& adType, const std::string& placement) {
    const auto firebase = FirebaseOutlet();
    if (!firebase) return;
    firebase->LogEvent("ad_fail", {{"ad_type", adType}, {"ad_location", placement}});
    _eventHistory->AddToHistory("ad_fail: " + adType + " - " + placement);
}

// Cross promotion and mediation clicks have separate switches for each outlet, so one click may
// reach both, one or neither. Firebase is not told of clicks here.
void BasicAnalyticsTracking::TrackAdClick(bool isCrossPromotion) {
    const std::string name = isCrossPromotion ? "cp_click" : "mediation_click";
    const bool facebook = isCrossPromotion ? _facebookCrossPromotionClickedEvents : _facebookMediationClickedEvents;
    const bool mmp = isCrossPromotion ? _mmpCrossPromotionClickedEvents : _mmpMediationClickedEvents;
    if (facebook) {
        Engine::Get<FacebookAppEvents>().LogAppEvent(name);
        _eventHistory->AddToHistory("facebook: " + name);
    }
    if (const auto attribution = Core::GetService<Attribution::IAttributionService>(); mmp && attribution) {
        attribution->SendEvent(name);
        _eventHistory->AddToHistory("mmp: " + name);
    }
}

void BasicAnalyticsTracking::ConversionDataReceived(const Attribution::ConversionData& conversionData) {
    const auto firebase = FirebaseOutlet();
    // Drops the property when Firebase is absent, so that the rest of the method, above all
    // storing the ad source, still runs.
    const auto property = [&firebase](const char* name, const std::string& value) {
        if (firebase) firebase->SetUserPropertyString(name, value);
    };
    const auto find = [&conversionData](const char* key) -> const std::string* {
        const auto found = conversionData.find(key);
        return found == conversionData.end() ? nullptr : &found->second;
    };
    if (const std::string* status = find("af_status")) {
        const std::string* source = find("media_source");
        // Only Non-organic together with a media_source names a network; Non-organic without a
        // source, or another status, gives "organic". Without af_status, neither the property nor
        // the stored source changes.
        const std::string network = *status == "Non-organic" && source ? *source : "organic";
        property("ad_network", network);
        // IsFbWhitelisted and IsMmpWhitelisted look the source up under this key, so it must stay
        // equal to AdSourceKey.
        Engine::Get<KeyValueStore>().SetString("ZYVIK_ad_source", network);
    }
    if (const std::string* campaign = find("campaign")) property("campaign", *campaign);
    if (const std::string* creative = find("af_ad")) property("creative", *creative);
}

void BasicAnalyticsTracking::ConversionDataFail(const std::string& error) {
    Log::Warning(
        fmt::format("BasicAnalyticsTracking :: ConversionDataFail :: Fail to received conversion data with "
                    "error => {}",
                    error));
    // Only the Firebase property becomes unknown: the stored ad source stays, so the whitelists go
    // on judging by the last one known.
    if (const auto firebase = FirebaseOutlet()) firebase->SetUserPropertyString("ad_network", "unknown");
}

DESCRIBE(AttributionLogicService) { type.Base<CoreService>(); }

void AttributionLogicService::OnInitialize() {
    _attributionService = Core::GetService<Attribution::IAttributionService>();
    if (_attributionService) SendAdditionalData();
}

std::map<std::string, std::string> AttributionLogicService::GetAdditionalData() {
    // A module that is not listed yields an empty version, so its entry is still sent, with no
    // text.
    const auto version = [](std::string_view id) -> std::string {
        const auto& modules = CoreModuleInfo::Modules();
        const auto found = modules.find(id);
        return found == modules.end() ? std::string() : found->second.version;
    };
    std::map<std::string, std::string> data;
    // A failure costs only the entries not gathered yet: the rest still goes out.
    try {
        // One check picks the mediation for both entries, so the version under ads and the IS or
        // AL suffix agree.
        const bool levelPlay = CoreModuleInfo::HasKey("ironsource");
        data["ads"] = levelPlay ? version("ironsource") : version("applovin_max");
        data["af"] = version("appsflyer_sdk");
        const std::string mediation = levelPlay ? "IS" : "AL";
        // With ironsource present and a facade at version 1.2 this gives "1.2 IS"; without the
        // facade it gives "- IS".
        data["zyvik"] =
            CoreModuleInfo::HasKey("zyvik_facade") ? version("zyvik_facade") + " " + mediation : "- " + mediation;
        Log::Info(fmt::format("AttributionLogicService :: SendAdditionalData :: zyvik :: {}", data["zyvik"]));
    } catch (const std::exception& error) {
        Log::Error(fmt::format("{} :: {} :: Error while sending AppsFlyer Additional Metadata.\n{}\n",
                               "AttributionLogicService", "SendAdditionalData", error.what()));
    }
    return data;
}

void AttributionLogicService::SendAdditionalData() {
    Log::Info("AttributionLogicService :: SendAdditionalData");
    if (_attributionService) _attributionService->SetAdditionalData(GetAdditionalData());
}

}  // namespace Helvanta::BusinessLogic
