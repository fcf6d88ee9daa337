/*
 * Shows a downloaded page of several games as one ad, and turns the page's events into clicks,
 * impressions and ad events. SetMoreGamesData stores the game records and starts the download;
 * until that fills _hostHtmlLocalPath, GetAdForPlacement gives no ad. An ad has to be fetched
 * before it can be shown, since ShowMoreGames works on _currentAd. The web view answers through
 * the static HandleAdEvent, which finds the instance through _controller, so Initialize has to
 * come first. _isDisplaying bars a second showing until the page reports that it was hidden or
 * failed to show.
 */
#include "sdk/crosspromo/view/MoreGames.h"

#include <nlohmann/json.hpp>

#include "sdk/core/log/Log.h"
#include "sdk/core/system/FileUtility.h"
#include "sdk/core/system/SimpleGuid.h"
#include "sdk/core/web/FileDownloadRequest.h"
#include "sdk/crosspromo/CrossPromoService.h"
#include "sdk/crosspromo/view/WebViewAds.h"

namespace Helvanta::CrossPromo {

using Android::WebViewMoreGames;

AdInfoPtr MoreGames::DisplayedAdInfo() const {
    Log::Warning("More Games do not support DisplayedAdInfo.");
    // A fresh record rather than null, so the result can be dereferenced. It is tied to none of
    // the listed games.
    return std::make_shared<CrossPromo::DisplayedAdInfo>();
}

// Shows nothing by itself: the current controller shows its own _currentAd. With no controller
// initialised the call does nothing and raises no event.
void MoreGames::Show() {
    if (_isDestroyed) throw std::runtime_error("Ad is already destroyed, cannot reuse");
    if (MoreGamesController* controller = MoreGamesController::Current()) controller->ShowMoreGames();
}

void MoreGames::AddTrackingParam(const std::string&, const std::string&) {
    Log::Warning("More Games do not support additional parameters.");
}

void MoreGames::InvokeShown() {
    Log::InfoFormat("MoreGames invoking shown {0}", _uid);
    Shown();
}

void MoreGames::InvokeHidden() {
    Log::InfoFormat("MoreGames invoking hidden {0}", _uid);
    Hidden();
}

void MoreGames::InvokeShowFailed() {
    Log::InfoFormat("MoreGames invoking show failed {0}", _uid);
    ShowFailed();
}

MoreGamesController::~MoreGamesController() {
    // Another controller may have been initialised since; its registration has to survive the end
    // of this one.
    if (_controller == this) _controller = nullptr;
    EndLife();
}

void MoreGamesController::Initialize() { _controller = this; }

void MoreGamesController::Deinitialize() {
    if (_controller == this) _controller = nullptr;
    _isCurrentlyDisplayingFullscreenAd = false;
}

void MoreGamesController::SetMoreGamesData(const std::string& contentUrl,
                                           const std::map<std::string, AdInfoPtr>& adInfos) {
    // Returns before anything is changed, so an earlier page and its records stay in use.
    if (contentUrl.empty()) return Log::ErrorFormat("{0} Empty content url!", Prefix());
    _adInfos = adInfos;
    std::string url = contentUrl;
    // Swaps the 7 characters of a plain-http prefix for the https one. The test is case-sensitive,
    // so a prefix in capitals is left as it is.
    if (url.starts_with("http://")) url.replace(0, 7, "https://");
    Download(url).Forget();
}

// Takes the address by value because the coroutine outlives the call that started it.
Task<> MoreGamesController::Download(std::string url) {
    const std::string name = url.substr(url.find_last_of('/') + 1);
    // The file is named by what follows the last slash, without the query: "more.html?v=2" is
    // stored as "more.html". With no '?' the whole name is kept.
    const std::string file = Utility::FileUtility::CombinePath({_downloadFolder, name.substr(0, name.find('?'))});
    _download = std::make_shared<Web::FileDownloadRequest>(url, file, Utility::TargetDirectory::Cache);
    _download->OverwriteIfExists = true;
    // A later SetMoreGamesData can replace _download during the wait. The local pointer keeps this
    // run on its own request and keeps that request alive.
    const std::shared_ptr<Web::FileDownloadRequest> download = _download;
    download->StartDownload();
    co_await WaitUntil([download] { return download->Completed(); });
    if (download->StatusCode() == Web::FileDownloaderStatusCode::Success) {
        // A non-empty path is what makes IsAvailable true. The failure branches leave it alone, so
        // a page fetched earlier stays available.
        _hostHtmlLocalPath = download->DestinationPath().string();
        Log::InfoFormat("{0} Successfully downloaded html {1}.", Prefix(), url);
    } else if (download->StatusCode() == Web::FileDownloaderStatusCode::Timeout ||
               (download->StatusCode() == Web::FileDownloaderStatusCode::BadWebRequest && !download->Error().empty())) {
        // No connection (only a transfer that never got an answer carries an error text): the screen just stays
        // unavailable, as it does offline.
        Log::WarningFormat("{0} Could not download asset {1} with error {2} status code {3}.", Prefix(), url,
                           download->Error(), download->StatusCode());
    } else {
        Log::ErrorFormat("{0} Could not download asset {1} with error {2} status code {3}.", Prefix(), url,
                         download->Error(), download->StatusCode());
    }
}

AdPtr MoreGamesController::GetAdForPlacement(const std::string&) {
    if (_hostHtmlLocalPath.empty()) {
        Log::InfoFormat(
            "{0} Field hostHtmlLocalPath is null, MoreGames is not available, this can happen if MoreGames "
            "queue failed to download, or if MoreGames are disabled in the waterfall source (check if "
            "UseMoreGames is true).",
            Prefix());
        return nullptr;
    }
    // One ad serves every placement until it is destroyed. An ad whose page failed to show is not
    // destroyed, so it is handed out again.
    if (_currentAd && !_currentAd->IsDestroyed()) return _currentAd;
    _currentAd = std::make_shared<MoreGames>(Utility::SimpleGuid::NewGuid(32));
    return _currentAd;
}

void MoreGamesController::ShowMoreGames() {
    if (_isDisplaying)
        return Log::WarningFormat(
            "{0} The More Games ad is already being displayed. Calling {1} method while it is "
            "displayed won't do anything.",
            Prefix(), "ShowMoreGames");
    if (!_currentAd) return Log::ErrorFormat("{0} currentAd==null", Prefix());
    if (_hostHtmlLocalPath.empty()) return Log::ErrorFormat("{0} Asset not downloaded, aborting", Prefix());
    // Set before the native call, so a repeated call is refused while the page is still opening.
    // Handle clears it on "hidden" or on a "shown" that reads false.
    _isDisplaying = true;
    // One key whose value is the joined list: with "a" and "b" held back by the service, the page
    // gets {"$whitelist_0$":"a, b"}.
    const std::string contents = nlohmann::json{{"$whitelist_0$", CheckLocalFilter()}}.dump();
    Log::InfoFormat("{0} Opening MoreGames, about to Call native, path={1}.", Prefix(), _hostHtmlLocalPath);
    Log::InfoFormat("{0} Transfer content {1}.", Prefix(), contents);
    WebViewMoreGames::ShowMoreGames(_currentAd->Uid(), _hostHtmlLocalPath, contents);
    WebViewMoreGames::SetAdEventListener(std::make_shared<AndroidCallbackHandler>(&MoreGamesController::HandleAdEvent));
    _currentAd->SetHiddenTemporarily(false);
}

bool MoreGamesController::IsInstalled(const std::string& bundleId) const {
    // Without a filter nothing can be known to be installed, so every game counts as not installed.
    IAdFilter* filter = _service ? _service->AdFilter() : nullptr;
    // The filter answers the opposite question, hence the negation.
    return filter && !filter->IsTargetAppNotInstalled(GetArgsFromString(bundleId));
}

std::string MoreGamesController::CheckLocalFilter() {
    std::string installed;
    for (const auto& [bundleId, info] : _adInfos) {
        // Collects the games for which CanShowAd is false, in the map's sorted order. Without a
        // service the list stays empty.
        if (!_service || _service->CanShowAd(GetArgsFromString(bundleId))) continue;
        if (!installed.empty()) installed += ", ";
        installed += bundleId;
    }
    return installed;
}

void MoreGamesController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    // Events that arrive before Initialize or after Deinitialize find no controller and are
    // dropped.
    if (_controller) _controller->Handle(adId, eventId, data);
}

// The ad id is only logged; events apply to _currentAd, as there is one such page at a time.
void MoreGamesController::Handle(const std::string& adId, const std::string& eventId, const std::string& data) {
    Log::InfoFormat("{0} More Games callback eventId:{1} data:{2}  adId:{3}.", Prefix(), eventId, data, adId);
    if (eventId == "click") {
        Log::InfoFormat("{0} Registered click {1}.", Prefix(), data);
        std::string platformId;
        try {
            // Broken JSON, a missing key and a value of another type all throw a json exception,
            // so such a click is neither tracked nor raised.
            platformId = nlohmann::json::parse(data).at("platformId").get<std::string>();
        } catch (const nlohmann::json::exception&) {
            return Log::ErrorFormat("{0} error deserializing callback data {1}.", Prefix(), data);
        }
        // Not awaited: the ad's click event does not depend on how the tracking ends.
        ClickGame(platformId).Forget();
        if (_currentAd) _currentAd->InvokeClick();
    } else if (eventId == "impression") {
        Log::InfoFormat("{0} Registered impression {1}.", Prefix(), data);
        std::vector<std::string> ids;
        try {
            ids = nlohmann::json::parse(data).at("platformIds").get<std::vector<std::string>>();
        } catch (const nlohmann::json::exception&) {
            return Log::ErrorFormat("{0} Encountered error deserializing callback data {1}.", Prefix(), data);
        }
        ImpressGames(ids);
    } else if (eventId == "shown") {
        bool readable = false;
        const bool shown = ReadBool(data, &readable);
        // Data that is neither true nor false changes no state; the page still counts as
        // displaying.
        if (!readable) return Log::ErrorFormat("{0} Shown error parsing parameter {1}.", Prefix(), data);
        Log::InfoFormat("{0} More Games shown with result of {1}.", Prefix(), shown ? "True" : "False");
        if (shown) {
            if (_currentAd) _currentAd->InvokeShown();
            _isCurrentlyDisplayingFullscreenAd = true;
        } else {
            if (_currentAd) _currentAd->InvokeShowFailed();
            _isDisplaying = false;
            _isCurrentlyDisplayingFullscreenAd = false;
        }
    } else if (eventId == "hidden") {
        _isDisplaying = false;
        Log::InfoFormat("{0} OnHidden isTemporaryHide={1}.", Prefix(), "False");
        // _currentAd is emptied before the event is raised, so a handler that asks for an ad gets
        // a new one instead of the one closing. The local pointer keeps the old ad alive until it
        // is destroyed.
        if (const std::shared_ptr<MoreGames> ad = std::exchange(_currentAd, nullptr)) {
            ad->InvokeHidden();
            ad->Destroy();
        }
        _isCurrentlyDisplayingFullscreenAd = false;
    } else {
        Log::ErrorFormat("{0} Unrecognized event {1} for ad {2} with data {3}.", Prefix(), eventId, adId, data);
    }
}

Task<> MoreGamesController::ClickGame(std::string bundleId) {
    const auto found = _adInfos.find(bundleId);
    if (found == _adInfos.end())
        co_return Log::ErrorFormat("{0} Could not find click target for {1}.", Prefix(), bundleId);
    // Holds the record itself, because the map may be replaced while the click is awaited and the
    // iterator would then dangle.
    const AdInfoPtr record = found->second;
    try {
        if (IsInstalled(bundleId)) record->SetIsInstalled(true);
        Log::InfoFormat("{0} Will await HandleClick {1}.", Prefix(), bundleId);
        // Thrown so that a missing target ends in the same error log as a failed click.
        if (!_clickTarget) throw std::logic_error("no click target");
        if (co_await _clickTarget->ExecuteClick(AdUnit::MoreGames, record)) record->SetAlreadyClicked(true);
        // Stored by key rather than through the iterator, which may no longer be valid after the
        // await.
        _adInfos[bundleId] = record;
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} Exception of type {1} message {2} when calling HandleClickTracking for product {3}.",
                         Prefix(), typeid(error).name(), std::string(error.what()), bundleId);
    }
}

void MoreGamesController::ImpressGames(const std::vector<std::string>& bundleIds) {
    if (!bundleIds.empty())
        Log::InfoFormat("{0} Impression data count = {1} first item {2}.", Prefix(), bundleIds.size(),
                        bundleIds.front());
    for (const std::string& bundleId : bundleIds) {
        const auto found = _adInfos.find(bundleId);
        if (found == _adInfos.end()) {
            Log::ErrorFormat("{0} Could not find analytics data for {1}.", Prefix(), bundleId);
            continue;
        }
        const AdInfoPtr record = found->second;
        // A game counts once per record, even if its id is repeated in the list or in a later
        // event. New records from SetMoreGamesData bring their own flag.
        if (record->AlreadyImpressed()) continue;
        try {
            if (_service) _service->ExecuteImpression(record, record->Impressions(), false);
            // Reached only if tracking did not throw, so a failed impression is tried again at the
            // next event. The try is inside the loop, so one failure does not stop the other
            // games.
            record->SetAlreadyImpressed(true);
        } catch (const std::exception& error) {
            Log::ErrorFormat("{0} Exception of type {1} message {2} when calling HandleImpressionTracking {3}.",
                             Prefix(), typeid(error).name(), std::string(error.what()), bundleId);
        }
    }
}

}  // namespace Helvanta::CrossPromo
