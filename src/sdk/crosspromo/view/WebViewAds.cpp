/*
 * Runs the ads that are web pages in a native view: banners, interstitials, and what they share
 * with the rewarded ad. Show gives the view an id, a local page and a JSON object of values for
 * it. The view answers through a static HandleAdEvent, which asks the unit's current controller
 * for the ad with that id, so an event whose ad was removed finds none. Clicks and impressions go
 * on to the service with the ad's record. Page data that cannot be read surfaces as
 * std::invalid_argument, which the shared full-screen handling logs.
 */
#include "sdk/crosspromo/view/WebViewAds.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/crosspromo/AdUnitControllers.h"
#include "sdk/crosspromo/CrossPromoService.h"
#include "sdk/crosspromo/TrackingEvents.h"

namespace Helvanta::CrossPromo {

using Android::WebViewBanner;
using Android::WebViewInterstitial;

namespace {

constexpr std::string_view Disposed =
    "This ad is disposed and should no longer be used. Request new ad through the service.";

// The banner class's listener is set once in an engine.
struct BannerListener {
    std::shared_ptr<AndroidCallbackHandler> handler;
};

}  // namespace

std::string PlatformName() {
    // This build is the device that the plug-in's stand-in plays: its pages are those of the Android store.
    return "googlePlay";
}

// Letters, digits and "/-._~:" pass through, a backslash becomes a slash, and any other byte is
// written as '%' and two hex digits. A space is 32: 32 >> 4 is 2 and 32 & 15 is 0, so "a b"
// becomes "a%20b".
std::string FileUri(const std::string& path) {
    std::string uri = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            uri += '/';
        } else if (std::isalnum(byte) || std::string_view("/-._~:").find(c) != std::string_view::npos) {
            uri += c;
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 15];
        }
    }
    return uri;
}

// White space and case do not count, so " True" reads as true. Everything else, "1" and empty data
// included, returns false; only `readable` tells that apart from a real "false". Callers that
// leave it out treat unreadable data as a no.
bool ReadBool(const std::string& data, bool* readable) {
    std::string word;
    for (const char c : data)
        if (!std::isspace(static_cast<unsigned char>(c))) word += static_cast<char>(std::tolower(c));
    const bool known = word == "true" || word == "false";
    if (readable) *readable = known;
    return word == "true";
}

WebEventData ReadWebEventData(const std::string& json) {
    try {
        const nlohmann::json parsed = nlohmann::json::parse(json);
        WebEventData data;
        // Both fields are optional and stay empty when absent, but a field of the wrong type
        // throws.
        if (parsed.contains("platformId")) data.platformId = parsed.at("platformId").get<std::string>();
        if (parsed.contains("links")) data.links = parsed.at("links").get<std::vector<std::string>>();
        return data;
    } catch (const nlohmann::json::exception& error) {
        // Rethrown as a standard type, so that HandleSharedEvent can catch bad data without
        // knowing the JSON library.
        throw std::invalid_argument(std::string("Not a page event: ") + error.what());
    }
}

std::vector<WebEventData> ReadWebAppImpressEvent(const std::string& json) {
    try {
        const nlohmann::json parsed = nlohmann::json::parse(json);
        std::vector<WebEventData> items;
        // Each item is written out and parsed again to reuse the single-event reader. One bad item
        // throws and the whole list is refused; its exception is no json one, so it passes the
        // catch below with its own message.
        for (const nlohmann::json& item : parsed.at("data")) items.push_back(ReadWebEventData(item.dump()));
        return items;
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("Not an impression event: ") + error.what());
    }
}

// An ad built without a record gets an empty one, because the other methods dereference it without
// a check.
WebViewAd::WebViewAd(AdBuild build)
    : _identifier(std::move(build.identifier)),
      _localHostAssetUrl(std::move(build.localHostAssetUrl)),
      _localContentAssetUrl(std::move(build.localContentAssetUrl)),
      _currentlyDisplayedAdInfo(build.record ? build.record : std::make_shared<CrossPromo::DisplayedAdInfo>()) {}

AdInfoPtr WebViewAd::DisplayedAdInfo() const { return RecordCopy(); }

void WebViewAd::AddTrackingParam(const std::string& key, const std::string& value) {
    if (ITrackingEvents* events = _currentlyDisplayedAdInfo->TrackingEvents()) events->AddParameter(key, value);
}

bool WebViewAd::CanBeUsed() const {
    if (!_isDestroyed) return true;
    // Callers test the result as well, so they stop even if Throw returns.
    Exceptions::Throw(std::logic_error(std::string(Disposed)));
    return false;
}

// Null when no service is registered; the callers here check for that.
CrossPromoService* WebViewAd::Service() { return Core::GetService<CrossPromoService>().Get(); }

namespace {

// `keep` is never read: as a by-value parameter it lives in the coroutine's frame and holds the ad
// until the step has run, which is what lets steps capture `this`.
Task<> Later(std::shared_ptr<Object> keep, std::function<void()> step) {
    co_await NextFrame();
    step();
}

}  // namespace

void WebViewAd::AfterAFrame(std::function<void()> step) {
    // Held by the task rather than owned by the ad, so that the step still runs once the controller has let go.
    Task<> later = Later(weak_from_this().lock(), std::move(step));
    // The update host runs the task if there is one; otherwise the task is detached and runs on
    // its own.
    if (const Ref<IUpdateHostService> host = Core::GetService<IUpdateHostService>())
        static_cast<void>(host->StartCoroutine(later));
    else
        later.Forget();
}

void WebViewAd::ImpressOnce(AdUnit unit) {
    if (_impressionTracked) return;
    // Set before the service is called, so an impression raised from within that call cannot count
    // twice.
    _impressionTracked = true;
    if (CrossPromoService* service = Service()) service->ExecuteImpression(unit, RecordCopy(), true);
}

Task<> WebViewAd::RunClick(AdUnit unit) {
    CrossPromoService* service = Service();
    if (!service) co_return;
    try {
        const bool clicked = co_await service->ExecuteClickAsync(unit, RecordCopy());
        // The flag goes on the ad's own record, which later clicks and DisplayedAdInfo start from.
        // If the service throws, neither the flag is set nor Clicked raised.
        _currentlyDisplayedAdInfo->SetAlreadyClicked(clicked);
        Clicked();
    } catch (const std::exception& error) {
        // The rewarded page's own line has no full stop.
        Log::ErrorFormat(
            unit == AdUnit::Rewarded ? "[CP] Exception during click: {0}" : "[CP] Exception during click: {0}.",
            std::string(error.what()));
    }
}

void WebViewAd::OnPageShown(bool success) {
    if (!success) return ShowFailed();
    // The impression is made before listeners hear Shown. A page that failed to show makes none.
    Impress();
    Shown();
}

void Banner::Show() {
    if (!CanBeUsed()) return;
    if (CrossPromoService* service = Service(); service && service->IsFullscreenAdCurrentlyDisplayed()) {
        Log::Warning(
            "[CP] Attempted to show a banner on top of a fullscreen ad. Cannot show a banner over the "
            "fullscreen ad.");
        ShowFailed();
        return;
    }
    const std::string contents = nlohmann::json{{"$asset_path_0$", "file://" + _localContentAssetUrl}}.dump();
    Log::InfoFormat("[CP] Show banner with id {0}. Host asset {1}. Contents:{2}.", _identifier, _localHostAssetUrl,
                    contents);
    // One static handler serves every banner, as it finds the ad by id. It is registered before
    // the first ShowBanner, so that banner's events are heard too.
    BannerListener& listener = Engine::Get<BannerListener>();
    if (!listener.handler) {
        WebViewBanner::Initialize();
        listener.handler = std::make_shared<AndroidCallbackHandler>(&Banner::HandleAdEvent);
        WebViewBanner::SetAdEventListener(listener.handler);
    }
    WebViewBanner::ShowBanner(_identifier, _localHostAssetUrl, contents);
}

void Banner::Hide() {
    Log::Info("[CP] Hide banner");
    WebViewBanner::HideBanner();
    // Raised right away instead of on the page's "hidden" event, which is only logged, so
    // listeners hear it once per call.
    Hidden();
}

// The controller still holds the banner after this; it is removed when the "unloaded" event comes
// back.
void Banner::Destroy() {
    MarkDestroyed();
    WebViewBanner::UnloadBanner();
}

void Banner::Click() {
    Log::Info("CP Banner has been clicked.");
    RunClick(AdUnit::Banner).Forget();
}

void Banner::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    BannerController* controller = BannerController::Current();
    if (!controller) return Log::Error("[CP] Banner event received, but the controller is not set!");
    Log::InfoFormat("[CP] Native callback from banner ad. adId: {0}, eventId: {1}, data: {2}.", adId, eventId, data);
    const auto banner = std::dynamic_pointer_cast<Banner>(controller->Find(adId));
    if (eventId == "click") {
        if (!banner) return Log::ErrorFormat("[CP] Couldn't match banner on click event! Id: {0}.", adId);
        banner->Click();
    } else if (eventId == "hidden") {
        Log::InfoFormat("[CP] Banner with id {0} hidden.", adId);
    } else if (eventId == "override") {
        Log::Warning("[CP] You've shown another banner w/o properly destroying previous banner.");
        if (!banner) return Log::WarningFormat("[CP] Couldn't match banner on overriden event! Id: {0}.", adId);
        // The replaced banner can no longer be shown, but it stays with the controller until its
        // own "unloaded" event.
        banner->MarkDestroyed();
    } else if (eventId == "unloaded") {
        if (!banner) return Log::WarningFormat("[CP] Couldn't match banner on unload event! Id: {0}.", adId);
        Log::InfoFormat("[CP] Remove banner from banners. Id: {0}.", adId);
        controller->Remove(adId);
    } else if (eventId == "shown") {
        if (!banner) return Log::ErrorFormat("[CP] Couldn't match banner on shown event! Id: {0}.", adId);
        banner->OnBannerExecuted(ReadBool(data));
    } else {
        Log::ErrorFormat("[CP] Unrecognized ad event {0} for banner with id {1} and data: {2}.", eventId, adId, data);
    }
}

std::string FullscreenWebViewAd::PageContents() const {
    // The ordered kind keeps the keys in the order they are added here; the plain one would sort
    // them.
    nlohmann::ordered_json contents = nlohmann::ordered_json::object();
    if (!_localContentAssetUrl.empty()) contents["$asset_path_0$"] = FileUri(_localContentAssetUrl);
    contents[std::string(CrossPromoConfigNode::VideoPauseJsCallString)] = "\n";
    contents["$platform_name$"] = PlatformName();
    return contents.dump();
}

void FullscreenWebViewAd::Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) {
    RunSplitClick(appId, clickEndpoints).Forget();
}

// Takes copies because the coroutine may go on after the caller's strings are gone.
Task<> FullscreenWebViewAd::RunSplitClick(std::string appId, std::vector<std::string> clickEndpoints) {
    CrossPromoService* service = Service();
    if (!service) co_return;
    try {
        const bool clicked = co_await service->ExecuteClickAsync(_unit, RecordCopy(), appId, clickEndpoints);
        _currentlyDisplayedAdInfo->SetAlreadyClicked(clicked);
        // Notes which game of the page was clicked, next to the flag for the ad as a whole.
        _currentlyDisplayedAdInfo->AlreadyClickedSplit().insert(appId);
        Clicked();
    } catch (const std::exception& error) {
        // A failed click on one game of a rewarded page is an error; on an interstitial's page, a warning.
        if (_unit == AdUnit::Rewarded)
            Log::ErrorFormat("[CP] Exception during click: {0}.", std::string(error.what()));
        else
            Log::WarningFormat("[CP] Exception during click: {0}", std::string(error.what()));
    }
}

// Unlike ImpressOnce this has no guard: each call reports to the endpoints given.
void FullscreenWebViewAd::Impress(const std::string& appId, const std::vector<std::string>& impressionEndpoints) {
    (void)appId;
    if (CrossPromoService* service = Service()) service->ExecuteImpression(RecordCopy(), impressionEndpoints);
}

bool FullscreenWebViewAd::HandleSharedEvent(FullscreenAdUnitController& controller, std::string_view kind,
                                            const std::string& adId, const std::string& eventId,
                                            const std::string& data) {
    // False hands the event back to the caller, which knows how its own unit closes.
    if (eventId != "click" && eventId != "impression" && eventId != "shown") return false;
    const std::string name(kind);
    const auto ad = std::dynamic_pointer_cast<FullscreenWebViewAd>(controller.Find(adId));
    if (!ad) {
        const std::string_view event = eventId == "click"   ? "a 'clicked'"
                                       : eventId == "shown" ? "an 'executed'"
                                                            : "a 'impress'";
        Log::WarningFormat("Received {0} event for {1} which is no longer available.", std::string(event), name);
        // Still true: the event was one of the shared ones, and the caller would otherwise log it
        // as unrecognized.
        return true;
    }
    try {
        // Empty data or the bare word is a click on the ad as a whole. Anything else has to be
        // JSON that names the game: {"platformId":"a","links":[]} becomes Click("a", {}).
        if (eventId == "click" && (data.empty() || data == "click")) {
            ad->Click();
        } else if (eventId == "click") {
            const WebEventData split = ReadWebEventData(data);
            ad->Click(split.platformId, split.links);
        } else if (eventId == "impression") {
            // The list is read completely before the first impression is made, so unreadable data
            // makes none at all.
            for (const WebEventData& item : ReadWebAppImpressEvent(data)) ad->Impress(item.platformId, item.links);
        } else {
            const bool success = ReadBool(data);
            ad->OnAdExecuted(success);
            // Only a page that is up counts as a full-screen ad; one that failed to show must not hold back banners.
            controller.SetCurrentlyDisplayingFullscreenAd(success);
        }
    } catch (const std::invalid_argument& error) {
        Log::WarningFormat("[CP] The {0}'s {1} cannot be read: {2}", name, eventId, std::string(error.what()));
    }
    return true;
}

void Interstitial::Show() {
    if (!CanBeUsed()) return;
    const std::string json = PageContents();
    Log::InfoFormat("[CP] Show interstitial with id {0}. Host asset {1}. Contents:{2}.", _identifier,
                    _localHostAssetUrl, json);
    WebViewInterstitial::ShowInterstitial(_identifier, _localHostAssetUrl, json);
    WebViewInterstitial::SetAdEventListener(std::make_shared<AndroidCallbackHandler>(&Interstitial::HandleAdEvent));
}

void Interstitial::Hide() {
    // Listeners hear Hidden while the ad is not yet marked destroyed; the rewarded ad does it the
    // other way round. The frame's delay also means that the controller has dropped the ad and
    // cleared its full-screen flag by then.
    AfterAFrame([this] {
        Hidden();
        MarkDestroyed();
    });
}

void Interstitial::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    InterstitialController* controller = InterstitialController::Current();
    if (!controller) return Log::Error("[CP] Interstitial event received, but the controller is not set!");
    if (HandleSharedEvent(*controller, "interstitial", adId, eventId, data)) return;
    if (eventId == "hidden") {
        // The local pointer keeps the ad alive through Remove.
        if (const auto ad = std::dynamic_pointer_cast<Interstitial>(controller->Find(adId))) {
            ad->Hide();
            controller->Remove(adId);
            controller->SetCurrentlyDisplayingFullscreenAd(false);
        } else {
            Log::Warning("Received a 'hidden' event for interstitial which is no longer available.");
        }
        // Outside the check, so the next downloads are queued even when the closing ad is no
        // longer known.
        controller->QueueNextDownloads();
    } else {
        Log::ErrorFormat("[CP] Unrecognized ad event {0} for interstitial with id {1} and data: {2}.", eventId, adId,
                         data);
    }
}

}  // namespace Helvanta::CrossPromo
