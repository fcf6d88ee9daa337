/*
 * Pays a fee by showing an ad, either a rewarded video or a rewarded interstitial. TryToPayFee
 * packs the callbacks into an Attempt, and the shared AdMix picks the format from what earlier
 * attempts have shown. If that format fails, the attempt may try the other one once, then ends in
 * Succeed or Fail; a success updates the counts on which the next choice rests.
 */
#include "rewards/fees/RewardFeeAdd.h"

#include "ads/VideoAdFactory.h"
#include "backend/plugins/PluginManagerFacade.h"
#include "engine/core/Engine.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "rewards/gifts/GiftsForAdsSystem.h"
#include "ui/localization/Localize.h"

namespace {

// What all ad fees have shown in this run.
struct AdMix {
    bool WantsInterstitial() const {
        if (ratio <= 0 || videos + interstitials == 0) return false;
        // Whole division makes the formats come in runs: with a ratio of 2 and no failures the
        // order is video, interstitial, interstitial, video, then two interstitials again. Before
        // any video the quotient counts as 0.
        const int wholeInterstitialsPerVideo = videos == 0 ? 0 : interstitials / videos;
        return ratio > static_cast<float>(wholeInterstitialsPerVideo);
    }

    float ratio = 0;
    int videos = 0;
    int interstitials = 0;
};

}  // namespace

// One try at paying. The ad front holds it, so it outlives a fee whose window has closed meanwhile.
struct RewardFeeAdd::Attempt : std::enable_shared_from_this<Attempt> {
    void Show(bool interstitial, bool mayFallBack) {
        const auto self = shared_from_this();
        const auto watched = [self, interstitial] { self->Succeed(interstitial); };
        const auto failed = [self, interstitial, mayFallBack] {
            mayFallBack ? self->FallBackTo(!interstitial) : self->Fail();
        };
        IVideoAd& ads = VideoAdFactory::CreateAd();
        if (interstitial) return ads.TryShowRewardedInterstitial(watched, failed, rewardType, placement);
        ads.TryShowVideoAd(watched, failed, rewardType, placement);
    }

    void FallBackTo(bool interstitial) {
        BridgeLog::Log(interstitial ? "Try play rewarded interstitial instead of rewarded video"
                                    : "Try play rewarded video instead of rewarded interstitial",
                       LogMessageType::GAME_FLOW);
        // Passing false allows no second switch, so two failing formats cannot keep calling each
        // other.
        Show(interstitial, false);
    }

    void Succeed(bool interstitial) const {
        AdMix& mix = Engine::Get<AdMix>();
        ++(interstitial ? mix.interstitials : mix.videos);
        if (fee) fee->_feeStatus = RewardFeeStatus::PaidWithSuccess;
        // Runs before the save below, so what the callback grants on the spot is part of it.
        Report(successCallback);
        // Every video watched anywhere brings the season pass's main prize closer.
        EventsManager::SendEvent(GiftsForAdsSystem::AdWatched());
        Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
    }

    void Fail() const {
        if (fee) fee->_feeStatus = RewardFeeStatus::PaidWithFail;
        // The factory's default answer stands in when the holder gave no fail callback.
        failCallback ? failCallback() : VideoAdFactory::DefaultFailAdCallback(false);
    }

    Ref<RewardFeeAdd> fee;
    VideoPlacement placement{};
    AdRewardType rewardType{};
    Callback successCallback, failCallback;
};

float RewardFeeAdd::InterstitialRewardedRatio() { return Engine::Get<AdMix>().ratio; }

void RewardFeeAdd::SetInterstitialRewardedRatio(float ratio) { Engine::Get<AdMix>().ratio = ratio; }

std::string RewardFeeAdd::ButtonDescription() const {
    if (Systems::Get<PluginManagerFacade>()->IsInReviewMode()) return Localize::Text("watch_ad");
    return "<sprite name=\"video_ad\">" + Localize::Text("claim");
}

void RewardFeeAdd::TryToPayFee(Callback successCallback, Callback failCallback) {
    const auto attempt = std::make_shared<Attempt>();
    attempt->fee = this;
    attempt->placement = _placement;
    attempt->rewardType = _rewardType;
    attempt->successCallback = std::move(successCallback);
    attempt->failCallback = std::move(failCallback);
    const AdMix& mix = Engine::Get<AdMix>();
    // Only a ratio above 0 allows the switch: at 0 a failed video fails at once and no
    // interstitial is tried.
    attempt->Show(mix.WantsInterstitial(), mix.ratio > 0);
}
