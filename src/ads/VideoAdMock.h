/*
 * Declares an ad object whose whole state is one held request and the timer due to answer it.
 * Start fills both, and Finish or Dispose empties the request before anyone is told.
 */
#pragma once

#include <optional>

#include "ads/IVideoAd.h"
#include "engine/core/Object.h"

// Stands in for an ad service: it locks the screen for a second, then answers as DebugSettings::AdSuccessInEditor says.
class VideoAdMock : public Object, public IVideoAd {
public:
    void TryShowInterstitial(Callback successCallback, Callback failCallback, AdRewardType reward,
                             VideoPlacement placement) override;
    void TryShowRewardedInterstitial(Callback successCallback, Callback failCallback, AdRewardType reward,
                                     VideoPlacement placement) override;
    void TryShowVideoAd(Callback successCallback, Callback failCallback, AdRewardType reward,
                        VideoPlacement placement) override;
    void Dispose() override;

private:
    struct Request {
        VideoAdGameEvent ad;
        Callback successCallback, failCallback;
    };

    void Start(Request request);
    void Finish();

    // Held from Start until Finish or Dispose; Finish relies on its being set.
    std::optional<Request> _request;
    // Runs Finish after the delay.
    Subscription _timer;
};
