#include "sdk/crosspromo/view/RewardedAd.h"

#include <nlohmann/json.hpp>

#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/crosspromo/CrossPromoService.h"

namespace Helvanta::CrossPromo {

using Android::WebViewRewarded;

void Rewarded::Show() {
    if (!CanBeUsed()) return;
    nlohmann::ordered_json contents = nlohmann::ordered_json::object();
    if (!_localContentAssetUrl.empty()) contents["$asset_path_0$"] = FileUri(_localContentAssetUrl);
    contents[std::string(CrossPromoConfigNode::VideoPauseJsCallString)] = "\n";
    contents["$platform_name$"] = PlatformName();
    const std::string json = contents.dump();
    Log::InfoFormat("[CP] Show rewarded with id {0}. Host asset {1}. Contents:{2}.", _identifier, _localHostAssetUrl,
                    json);
    WebViewRewarded::ShowRewarded(_identifier, _localHostAssetUrl, json);
    WebViewRewarded::SetAdEventListener(std::make_shared<AndroidCallbackHandler>(&RewardedController::HandleAdEvent));
}

void Rewarded::HideWithResult(bool grantReward) {
    AfterAFrame([this, grantReward] {
        MarkDestroyed();
        _grantReward = grantReward;
        HiddenWithResult(grantReward);
        Hidden();
    });
}

void Rewarded::OnAdExecuted(bool success) {
    if (!success) return ShowFailed();
    Impress();
    Shown();
}

void Rewarded::Impress(const std::string& appId, const std::vector<std::string>& impressionEndpoints) {
    (void)appId;
    if (CrossPromoService* service = Service()) service->ExecuteImpression(RecordCopy(), impressionEndpoints);
}

void Rewarded::Click() { RunClick().Forget(); }

Task<> Rewarded::RunClick() {
    CrossPromoService* service = Service();
    if (!service) co_return;
    try {
        const bool clicked = co_await service->ExecuteClickAsync(AdUnit::Rewarded, RecordCopy());
        _currentlyDisplayedAdInfo->SetAlreadyClicked(clicked);
        Clicked();
    } catch (const std::exception& error) {
        Log::ErrorFormat("[CP] Exception during click: {0}", std::string(error.what()));
    }
}

void Rewarded::Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) {
    RunSplitClick(appId, clickEndpoints).Forget();
}

Task<> Rewarded::RunSplitClick(std::string appId, std::vector<std::string> clickEndpoints) {
    CrossPromoService* service = Service();
    if (!service) co_return;
    try {
        const bool clicked = co_await service->ExecuteClickAsync(AdUnit::Rewarded, RecordCopy(), appId, clickEndpoints);
        Clicked();
        _currentlyDisplayedAdInfo->SetAlreadyClicked(clicked);
        _currentlyDisplayedAdInfo->AlreadyClickedSplit().insert(appId);
    } catch (const std::exception& error) {
        Log::ErrorFormat("[CP] Exception during click: {0}.", std::string(error.what()));
    }
}

RewardedController::~RewardedController() {
    if (_current == this) _current = nullptr;
    EndLife();
}

void RewardedController::Deinitialize() {
    if (_current == this) _current = nullptr;
    FullscreenAdUnitController::Deinitialize();
}

void RewardedController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    RewardedController* controller = _current;
    if (!controller) return Log::Error("[CP] Rewarded event received, but the controller is not set!");
    const auto find = [&] { return std::dynamic_pointer_cast<Rewarded>(controller->Find(adId)); };
    if (eventId == "click") {
        const auto ad = find();
        if (!ad) return Log::Warning("Received a 'clicked' event for rewarded which is no longer available.");
        if (data.empty() || data == "click") return ad->Click();
        try {
            const WebEventData split = ReadWebEventData(data);
            ad->Click(split.platformId, split.links);
        } catch (const std::invalid_argument& error) {
            Log::WarningFormat("[CP] The rewarded ad's click cannot be read: {0}", std::string(error.what()));
        }
    } else if (eventId == "OnAdHidden" || eventId == "hidden") {
        if (const auto ad = find()) {
            ad->HideWithResult(ReadBool(data));
            controller->Remove(adId);
            controller->SetCurrentlyDisplayingFullscreenAd(false);
        } else {
            Log::Warning("Received a 'hidden' event for rewarded which is no longer available.");
        }
        controller->QueueNextDownloads();
    } else if (eventId == "impression") {
        std::vector<WebEventData> items;
        try {
            items = ReadWebAppImpressEvent(data);
        } catch (const std::invalid_argument& error) {
            return Log::WarningFormat("[CP] The rewarded ad's impression cannot be read: {0}",
                                      std::string(error.what()));
        }
        const auto ad = find();
        if (!ad) return Log::Warning("Received a 'impress' event for rewarded which is no longer available.");
        for (const WebEventData& item : items) ad->Impress(item.platformId, item.links);
    } else if (eventId == "shown") {
        const auto ad = find();
        if (!ad) return Log::Warning("Received an 'executed' event for rewarded which is no longer available.");
        const bool success = ReadBool(data);
        ad->OnAdExecuted(success);
        // A page that failed to come up is no full-screen ad: it must not hold back the banners.
        controller->SetCurrentlyDisplayingFullscreenAd(success);
    } else {
        Log::ErrorFormat("[CP] Unrecognized ad event {0} for rewarded with id {1} and data: {2}.", eventId, adId, data);
    }
}

}  // namespace Helvanta::CrossPromo
