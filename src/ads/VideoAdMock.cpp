/*
 * Plays the part of an ad with nothing but a lock and a timer. Each entry point packs its
 * arguments into a Request for Start, which locks, sets the timer and announces the start; Finish
 * unlocks and answers. Interstitials pass InterstitialGates first, and a refused one gets no
 * answer.
 */
#include "ads/VideoAdMock.h"

#include "ads/InterstitialGates.h"
#include "config/DebugSettings.h"
#include "engine/core/Log.h"
#include "engine/core/rx/Observable.h"
#include "framework/events/EventsManager.h"
#include "windows/lock/LockView.h"

namespace {

constexpr double AdSeconds = 1;

template <class AdEvent>
void Announce(const VideoAdGameEvent& ad) {
    EventsManager::SendEvent(AdEvent(ad.AdType, ad.Reward, ad.Placement));
}

}  // namespace

void VideoAdMock::TryShowInterstitial(Callback successCallback, Callback failCallback, AdRewardType reward,
                                      VideoPlacement placement) {
    if (InterstitialGates::Allow())
        Start({{Interstitial, reward, placement}, std::move(successCallback), std::move(failCallback)});
}

void VideoAdMock::TryShowRewardedInterstitial(Callback successCallback, Callback failCallback, AdRewardType reward,
                                              VideoPlacement placement) {
    Start({{RewardedInterstitial, reward, placement}, std::move(successCallback), std::move(failCallback)});
}

void VideoAdMock::TryShowVideoAd(Callback successCallback, Callback failCallback, AdRewardType reward,
                                 VideoPlacement placement) {
    Start({{Video, reward, placement}, std::move(successCallback), std::move(failCallback)});
}

void VideoAdMock::Dispose() {
    if (!_request) return;
    // Copies the event out, since the Request returned by exchange dies at the end of this
    // statement.
    const VideoAdGameEvent ad = std::exchange(_request, {})->ad;
    // Stops Finish from running later and dereferencing an empty _request.
    _timer.Dispose();
    LockView::Unlock();
    // The sound stays off until an ad is said to have ended.
    Announce<VideoCancelledGameEvent>(ad);
}

void VideoAdMock::Start(Request request) {
    // Locks only when no request is held, to match the single unlock in Finish or Dispose.
    if (!_request) LockView::Lock();
    _request = request;
    _timer = Observables::Timer(AdSeconds, TimeKind::Real).Subscribe([this] { Finish(); });
    // Uses the parameter, not _request, which a listener could empty by calling Dispose.
    Announce<VideoStartedGameEvent>(request.ad);
}

void VideoAdMock::Finish() {
    // A callback may start the next ad.
    const Request request = *std::exchange(_request, {});
    LockView::Unlock();
    // Read when the ad ends, so a change during that second still counts.
    if (GameSettings::GetSetting<DebugSettings>()->AdSuccessInEditor()) {
        if (request.successCallback) Guarded("Paying for a video", request.successCallback);
        Announce<VideoWatchedWithSuccessGameEvent>(request.ad);
    } else {
        // Here the event goes out before the callback; on success the callback comes first.
        Announce<VideoCancelledGameEvent>(request.ad);
        if (request.failCallback) request.failCallback();
    }
}
