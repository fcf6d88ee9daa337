#pragma once

#include <utility>

#include "sdk/ads/AdUnitControllerBase.h"

namespace Helvanta::Advertisements {

// The public face of one ad unit: prepare, show, readiness, and the unit's events. A failed preparation is retried
// with growing delays, and with auto-prepare on the unit prepares again after every show.
class AdUnitController : public AdUnitControllerBase {
public:
    static constexpr const char* DefaultPlacement = "default";
    static constexpr int FirstRetryDelayMs = 500;
    static constexpr int LongestRetryDelayMs = 240000;
    // How long a provider asked to show may take to put its ad on the screen.
    static constexpr double ShowStartLimitSeconds = 10;

    using AdUnitControllerBase::AdUnitControllerBase;

    void Prepare(PrepareCallback prepareCallback, const std::string& placement = DefaultPlacement);
    // Returns at once; a preparation already under way is joined.
    virtual void Prepare(const std::string& placement = DefaultPlacement);
    void Show(ResultCallback resultCallback, const std::string& placement = DefaultPlacement);
    // Returns at once; the outcome comes through the events, the result callbacks and StateChanged.
    void Show(const std::string& placement = DefaultPlacement);

    virtual bool IsReady() const;
    bool IsShowing() const { return _isCurrentlyShowing; }
    int RetryDelayInterval() const { return _retryDelayInterval; }

    Event<> Ready;
    Event<> PrepareFailed;
    Event<> WillShow;
    Event<> Showing;
    Event<> ShowFailed;
    Event<> Clicked;
    Event<AdResult> Finished;
    // Called on Preparing while no ad is on the screen.
    std::function<void()> Preparing;

protected:
    virtual void ShowInternal(const std::string& placement);
    void InvokeFinished(const AdResult& result) { Finished(result); }

    void StateChangedHandler(AdState newState) override;
    void HandleFinish(AdResult result) override;
    void HandleShowFailed(const std::string& reason) override;

private:
    Task<> ShowAsync(std::string placement);
    Task<> RunDelayedExecutions();
    Task<> DelayedPrepareCall(std::string placement);
    Task<> WatchTheShowStart(int show);
    void OnReady();

    // Reports a preparation that failed outside its own guards.
    Subscription _prepareWatch;
    int _retryDelayInterval = FirstRetryDelayMs;
    int _showsAsked = 0;
    // At most one deferred ready hand-over.
    std::function<void()> _executeOnFinished;
};

}  // namespace Helvanta::Advertisements
