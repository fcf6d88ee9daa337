/*
 * Carries an ad request from the call to its answer. Begin builds the Request, Open locks the
 * screen, stores it in _pending and subscribes to the facade, and End undoes this and lets Answer
 * call the callback and send the matching event. Rewarded videos first poll for readiness in a
 * coroutine, while both kinds of interstitial show at once or fail. _pending ties the steps
 * together: a late wait or facade answer whose request is no longer the pending one ends nothing.
 */
#include "ads/VideoAd.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/InterstitialGates.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Enum.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "sdk/ads/Zyvik.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "windows/lock/LockView.h"

namespace {

void Log(const std::string& message) { BridgeLog::Log(message, LogMessageType::GAME_FLOW); }

template <class AdEvent>
void Announce(const VideoAdGameEvent& ad) {
    EventsManager::SendEvent(AdEvent(ad.AdType, ad.Reward, ad.Placement));
}

}  // namespace

std::shared_ptr<VideoAd::Request> VideoAd::Begin(const char* adType, Callback success, Callback fail,
                                                 AdRewardType reward, VideoPlacement placement) {
    // The request is not pending yet; that happens in Open. Shared ownership lets the coroutine
    // keep it alive while the listeners merely watch it.
    auto request =
        std::make_shared<Request>(Request{{adType, reward, placement}, std::move(success), std::move(fail), {}});
    if (_pending) {
        // The lock and the listeners belong to the request under way; this one only hears that it failed.
        Log(fmt::format("An ad is already under way; refusing {} at {}", adType, Enum::Name(placement)));
        Answer(*request, Ending::Failure);
        return nullptr;
    }
    return request;
}

// The callback comes by reference and is moved from only when the ad is skipped, so after a false
// the caller can still hand it to Begin. A skipped ad sends the watched event with no started
// event before it.
bool VideoAd::SkippedInDeveloperMode(const char* adType, Callback& successCallback, AdRewardType reward,
                                     VideoPlacement placement) {
    if (!CommonCheatsScript::DeveloperMode()) return false;
    Request request{{adType, reward, placement}, std::move(successCallback), {}, {}};
    LockView::Unlock();
    Answer(request, Ending::Success);
    Log("Developer mode: skip video ad with success.");
    return true;
}

void VideoAd::TryShowVideoAd(Callback successCallback, Callback failCallback, AdRewardType reward,
                             VideoPlacement placement) {
    if (SkippedInDeveloperMode(Video, successCallback, reward, placement)) return;
    const std::shared_ptr<Request> request =
        Begin(Video, std::move(successCallback), std::move(failCallback), reward, placement);
    if (!request) return;
    Log("Try show rewarded video");
    // Open has to come before the first possible End, which ignores a request that is not pending.
    Open(request,
         {{&Zyvik::VideoSuccessEvent(), Ending::Success},
          {&Zyvik::VideoCancelEvent(), Ending::Cancel},
          {&Zyvik::VideoFailEvent(), Ending::Failure}},
         false);
    // A facade with its ads switched off would never answer.
    if (Zyvik::AdsDisabled()) return End(request, Ending::Failure);

    // An earlier request may have ended while its wait was still asleep; that wait is stopped
    // before a new token replaces the old one.
    if (_rewardedVideoToken) _rewardedVideoToken->Cancel();
    _rewardedVideoToken = CancellationSource();
    WaitUntilRewardedReady(request, _rewardedVideoToken->Token()).Forget();
}

Task<> VideoAd::WaitUntilRewardedReady(std::shared_ptr<Request> request, CancellationToken token) {
    // Asked every half second, and a last time as soon as the time is up: a step that ended a hair before the
    // deadline would otherwise add half a second more under the lock.
    const double deadline = Time::GameTime() + ReadySeconds;
    while (!Zyvik::IsRewardedReady(AdVariant, false)) {
        const double left = deadline - Time::GameTime();
        if (left <= 0) break;
        // With the deadline at 13 and the clock at 12.9, this sleeps 0.1 seconds instead of 0.5.
        co_await Delay(std::min(ReadyStepSeconds, left), TimeKind::Game, token);
    }
    // The request may have been answered or disposed of during the sleep. Without this check an ad
    // would be shown that nobody listens to.
    if (_pending != request) co_return;
    // The loop ends both when the ad is ready and when time runs out, so readiness is asked once
    // more to tell the two apart.
    if (!Zyvik::IsRewardedReady(AdVariant, false)) co_return End(request, Ending::Failure);
    Log(fmt::format("Video Ad ready: {}", Enum::Name(request->ad.Placement)));
    Zyvik::ShowRewarded(AdVariant);
}

void VideoAd::TryShowInterstitial(Callback successCallback, Callback failCallback, AdRewardType reward,
                                  VideoPlacement placement) {
    if (!InterstitialGates::Allow()) return;
    const std::shared_ptr<Request> request =
        Begin(Interstitial, std::move(successCallback), std::move(failCallback), reward, placement);
    if (!request) return;
    Log("Try show interstitial");
    StartInterstitial(request);
}

void VideoAd::TryShowRewardedInterstitial(Callback successCallback, Callback failCallback, AdRewardType reward,
                                          VideoPlacement placement) {
    if (SkippedInDeveloperMode(RewardedInterstitial, successCallback, reward, placement)) return;
    const std::shared_ptr<Request> request =
        Begin(RewardedInterstitial, std::move(successCallback), std::move(failCallback), reward, placement);
    if (!request) return;
    Log("Try show rewared");
    StartInterstitial(request);
}

void VideoAd::StartInterstitial(const std::shared_ptr<Request>& request) {
    // Subscribed before the show call, so that an answer given during that call is not missed.
    Open(request,
         {{&Zyvik::InterstitialCloseEvent(), Ending::Success}, {&Zyvik::InterstitialFailEvent(), Ending::Failure}},
         true);
    if (!Zyvik::AdsDisabled() && Zyvik::IsInterstitialReady(AdVariant)) return Zyvik::ShowInterstitial(AdVariant);
    End(request, Ending::Failure);
}

void VideoAd::Open(const std::shared_ptr<Request>& request,
                   std::initializer_list<std::pair<const Event<>*, Ending>> answers, bool cacheNextInterstitial) {
    LockView::Lock();
    _pending = request;
    // The request owns its listeners, so a strong reference in them would form a cycle and keep it
    // alive until they are cleared.
    const std::weak_ptr<Request> weak = request;
    for (const auto& [answer, ending] : answers) {
        request->listeners += answer->Subscribe([this, weak, ending, cacheNextInterstitial] {
            if (const auto ended = weak.lock()) End(ended, ending);
            if (cacheNextInterstitial) Zyvik::StartCachingInterstitial();
        });
    }
    // Sent before the ad is known to be ready, so a request that fails for want of an ad also has
    // a started event.
    Announce<VideoStartedGameEvent>(request->ad);
}

void VideoAd::End(const std::shared_ptr<Request>& request, Ending ending) {
    // Makes a second answer harmless: a fail event after a success finds the request no longer
    // pending. Callers must pass a pointer of their own, not _pending, which the next line
    // empties.
    if (_pending != request) return;
    _pending.reset();
    request->listeners.Clear();
    // Unlocked before the answer, so that a lock taken by a callback, say for the next ad, is not
    // undone here.
    LockView::Unlock();
    Answer(*request, ending);
}

void VideoAd::Answer(Request& request, Ending ending) {
    switch (ending) {
        case Ending::Success:
            // The caller is paid before anyone hears that the video was watched.
            if (request.successCallback) Guarded("Paying for a video", request.successCallback);
            Announce<VideoWatchedWithSuccessGameEvent>(request.ad);
            break;
        case Ending::Failure:
            Announce<VideoFailedGameEvent>(request.ad);
            if (request.failCallback) Guarded("Answering a failed video", request.failCallback);
            break;
        // Neither callback runs on a cancel; the event is the sole notice.
        case Ending::Cancel: Announce<VideoCancelledGameEvent>(request.ad); break;
    }
}

void VideoAd::Dispose() {
    if (_rewardedVideoToken) _rewardedVideoToken->Cancel();
    // Emptied first, so a listener to the cancel event can already begin another request.
    const std::shared_ptr<Request> request = std::exchange(_pending, nullptr);
    if (!request) return;
    request->listeners.Clear();
    LockView::Unlock();
    // Nobody is answered; whoever waits for the end of an ad (the sound) still hears of it.
    Announce<VideoCancelledGameEvent>(request->ad);
}
