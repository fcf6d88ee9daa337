#pragma once

#include <functional>
#include <string>

#include "ads/VideoPlacement.h"
#include "framework/events/GameEvent.h"

// The one way to show a full-screen ad. A request locks the screen and returns; the callbacks, either of which may be
// empty, come later. One request runs at a time.
class IVideoAd {
public:
    using Callback = std::function<void()>;

    static constexpr const char* Video = "video";
    static constexpr const char* Interstitial = "interstitial";
    static constexpr const char* RewardedInterstitial = "video_int";

    virtual ~IVideoAd() = default;

    // Players who are spared interstitials get no answer at all.
    virtual void TryShowInterstitial(Callback successCallback, Callback failCallback, AdRewardType reward,
                                     VideoPlacement placement) = 0;
    virtual void TryShowRewardedInterstitial(Callback successCallback, Callback failCallback, AdRewardType reward,
                                             VideoPlacement placement) = 0;
    virtual void TryShowVideoAd(Callback successCallback, Callback failCallback, AdRewardType reward,
                                VideoPlacement placement) = 0;
    // Drops the pending request, unanswered. The object stays usable.
    virtual void Dispose() = 0;
};

struct VideoAdGameEvent : GameEvent {
    VideoAdGameEvent(std::string adType, AdRewardType reward, VideoPlacement placement)
        : AdType(std::move(adType)), Reward(reward), Placement(placement) {}

    // One of IVideoAd's three.
    std::string AdType;
    AdRewardType Reward;
    VideoPlacement Placement;
};

struct VideoStartedGameEvent : VideoAdGameEvent {
    using VideoAdGameEvent::VideoAdGameEvent;
};

struct VideoWatchedWithSuccessGameEvent : VideoAdGameEvent {
    using VideoAdGameEvent::VideoAdGameEvent;
};

struct VideoFailedGameEvent : VideoAdGameEvent {
    using VideoAdGameEvent::VideoAdGameEvent;
};

struct VideoCancelledGameEvent : VideoAdGameEvent {
    using VideoAdGameEvent::VideoAdGameEvent;
};
