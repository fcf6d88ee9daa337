#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "ads/IVideoAd.h"
#include "engine/core/Object.h"
#include "engine/core/async/Cancellation.h"
#include "engine/core/async/Task.h"

// Shows full-screen ads through the SDK's facade: a request passes its gates, locks the screen, listens for the
// facade's answer and hands it to the caller. One request runs at a time; each ends with exactly one answer.
class VideoAd : public Object, public IVideoAd {
public:
    // The placement the facade hears, whatever the request's.
    static constexpr const char* AdVariant = "VIDEO";
    // How long a rewarded video may take to get ready, and how often it is asked.
    static constexpr double ReadySeconds = 3.0;
    static constexpr double ReadyStepSeconds = 0.5;

    ~VideoAd() override { EndLife(); }

    void TryShowInterstitial(Callback successCallback, Callback failCallback, AdRewardType reward,
                             VideoPlacement placement) override;
    void TryShowRewardedInterstitial(Callback successCallback, Callback failCallback, AdRewardType reward,
                                     VideoPlacement placement) override;
    void TryShowVideoAd(Callback successCallback, Callback failCallback, AdRewardType reward,
                        VideoPlacement placement) override;
    // Drops the pending request unanswered: its wait ends and the screen unlocks.
    void Dispose() override;

    bool IsPending() const { return _pending != nullptr; }

private:
    struct Request {
        VideoAdGameEvent ad;
        Callback successCallback, failCallback;
        DisposableGroup listeners;
    };
    enum class Ending { Success, Failure, Cancel };

    // Pays at once, showing nothing.
    static bool SkippedInDeveloperMode(const char* adType, Callback& successCallback, AdRewardType reward,
                                       VideoPlacement placement);
    // Null when the request is refused: another one is pending.
    std::shared_ptr<Request> Begin(const char* adType, Callback success, Callback fail, AdRewardType reward,
                                   VideoPlacement placement);
    // Locks, makes the request the pending one and listens for the facade's answers to it.
    void Open(const std::shared_ptr<Request>& request, std::initializer_list<std::pair<const Event<>*, Ending>> answers,
              bool cacheNextInterstitial);
    void StartInterstitial(const std::shared_ptr<Request>& request);
    Task<> WaitUntilRewardedReady(std::shared_ptr<Request> request, CancellationToken token);
    // Detaches the request before anyone hears of its end, so that a request started meanwhile is left alone.
    void End(const std::shared_ptr<Request>& request, Ending ending);
    static void Answer(Request& request, Ending ending);

    std::shared_ptr<Request> _pending;
    std::optional<CancellationSource> _rewardedVideoToken;
};
