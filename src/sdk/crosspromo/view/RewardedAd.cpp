/*
 * Shows the rewarded ad's page and turns its closing into a result for the player. Clicks,
 * impressions and showing go through the handling shared with the other full-screen ads; only the
 * closing is dealt with here, as it carries the reward.
 */
#include "sdk/crosspromo/view/RewardedAd.h"

#include "sdk/core/log/Log.h"

namespace Helvanta::CrossPromo {

using Android::WebViewRewarded;

void Rewarded::Show() {
    if (!CanBeUsed()) return;
    const std::string json = PageContents();
    Log::InfoFormat("[CP] Show rewarded with id {0}. Host asset {1}. Contents:{2}.", _identifier, _localHostAssetUrl,
                    json);
    WebViewRewarded::ShowRewarded(_identifier, _localHostAssetUrl, json);
    WebViewRewarded::SetAdEventListener(std::make_shared<AndroidCallbackHandler>(&RewardedController::HandleAdEvent));
}

void Rewarded::HideWithResult(bool grantReward) {
    AfterAFrame([this, grantReward] {
        MarkDestroyed();
        // Stored before the events are raised, so a handler of either one already reads the right
        // GrantReward.
        _grantReward = grantReward;
        HiddenWithResult(grantReward);
        Hidden();
    });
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
    // True means the event was dealt with, even if its ad is gone.
    if (Rewarded::HandleSharedEvent(*controller, "rewarded", adId, eventId, data)) return;
    if (eventId == "OnAdHidden" || eventId == "hidden") {
        if (const auto ad = std::dynamic_pointer_cast<Rewarded>(controller->Find(adId))) {
            // Data that does not read as true grants nothing.
            ad->HideWithResult(ReadBool(data));
            // The ad can be let go here, although its events come a frame later, because the
            // pending step holds it.
            controller->Remove(adId);
            controller->SetCurrentlyDisplayingFullscreenAd(false);
        } else {
            Log::Warning("Received a 'hidden' event for rewarded which is no longer available.");
        }
        // Runs even if the ad was not found.
        controller->QueueNextDownloads();
    } else {
        Log::ErrorFormat("[CP] Unrecognized ad event {0} for rewarded with id {1} and data: {2}.", eventId, adId, data);
    }
}

}  // namespace Helvanta::CrossPromo
