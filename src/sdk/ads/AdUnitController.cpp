#include "sdk/ads/AdUnitController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/reflection/Enum.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Advertisements {

void AdUnitController::Prepare(PrepareCallback prepareCallback, const std::string& placement) {
    _prepareResultCallbacks.push_back(std::move(prepareCallback));
    if (CurrentProvider() && CurrentProvider()->IsReady()) return SendPrepareCallback(true);
    Prepare(placement);
}

void AdUnitController::Prepare(const std::string& placement) {
    const std::string prefix = fmt::format("[{}:{}:Prepare]", Advertisements, ClassName());
    if (IsShowing() || _showUnderWay) return Log::Info(prefix + " Prepare was called while showing, is not allowed");
    _currentPlacement = placement;
    if (_prepareTask.IsPending()) return Log::Info(prefix + " Prepare() was already running, doing nothing");
    try {
        _prepareTask = PrepareInternal(placement, false);
        _prepareWatch = _prepareTask.OnCompleted([this, task = _prepareTask] {
            if (task.IsFaulted())
                Log::Error(fmt::format("[{}:{}]: Exception while preparing:{}. Stack:", Advertisements, ClassName(),
                                       MessageOf(task.Error())));
        });
    } catch (const std::exception& exception) {
        Log::Error(fmt::format("[{}:{}]: Exception while preparing:{}. Stack:", Advertisements, ClassName(),
                               exception.what()));
    }
}

void AdUnitController::Show(ResultCallback resultCallback, const std::string& placement) {
    Log::Info(fmt::format("[{}:{}] Received Show with callback", Advertisements, ClassName()));
    _finishedCallbacks.push_back(std::move(resultCallback));
    Show(placement);
}

void AdUnitController::Show(const std::string& placement) {
    _currentPlacement = placement;
    // A show under way: a callback given with this call hears of its result.
    if (_showTask.IsPending()) return;
    _showTask = ShowAsync(placement);
}

Task<> AdUnitController::ShowAsync(std::string placement) {
    if (!_prepareTask.IsPending()) {
        _prepareTask = PrepareInternal(placement, true);
        try {
            co_await _prepareTask;
        } catch (const std::exception& exception) {
            Log::Error(fmt::format("[{}:{}:Show]: Exception while preparing {}.", Advertisements, ClassName(),
                                   exception.what()));
        }
    } else {
        while (_prepareTask.IsPending()) co_await NextFrame();
    }
    ShowInternal(placement);
}

void AdUnitController::ShowInternal(const std::string& placement) {
    const std::string prefix = fmt::format("[{}:{}:ShowInternal]", Advertisements, ClassName());
    if (!CurrentProvider()) {
        Log::Info(fmt::format("{} Current provider is null (returned from selector {}), cannot show.", prefix,
                              Selector() ? Selector()->ClassName() : "null"));
        return HandleShowFailed("No provider available");
    }
    Log::Info(fmt::format("{} Calling Show() using provider '{}'.", prefix, CurrentProvider()->ClassName()));
    try {
        _showUnderWay = true;
        const int show = ++_showsAsked;
        WillShow();
        if (const ProviderPtr provider = CurrentProvider()) provider->Show(placement);
        if (_showUnderWay && !_isCurrentlyShowing) WatchTheShowStart(show).Forget();
    } catch (const std::exception& exception) {
        // Whoever waits for this show must hear that it failed.
        Log::Error(fmt::format("{} Exception while showing {}. Stack ", prefix, exception.what()));
        HandleShowFailed(std::string("Exception while showing: ") + exception.what());
    }
}

// A provider that was asked to show and then says nothing would hold the unit, and whoever waits for it, for good.
Task<> AdUnitController::WatchTheShowStart(int show) {
    co_await Delay(ShowStartLimitSeconds, TimeKind::Real);
    if (show != _showsAsked || !_showUnderWay || _isCurrentlyShowing) co_return;
    Log::Warning(fmt::format("[{}:{}] The ad did not come up within {} s; the show has failed", Advertisements,
                             ClassName(), ShowStartLimitSeconds));
    HandleShowFailed("The ad did not come up");
}

void AdUnitController::StateChangedHandler(AdState newState) {
    StateChanged(newState);
    switch (newState) {
        case AdState::Preparing:
            if (!IsShowing() && Preparing) Preparing();
            break;
        case AdState::PrepareFailed:
            PrepareFailed();
            SendPrepareCallback(false);
            if (PrepareOnFinished() && !IsPrepareCancelled() && !Providers().empty())
                DelayedPrepareCall(_currentPlacement).Forget();
            break;
        case AdState::Ready:
            _retryDelayInterval = FirstRetryDelayMs;
            if (IsShowing()) {
                _executeOnFinished = [this] { OnReady(); };
            } else {
                OnReady();
            }
            break;
        case AdState::Showing:
            _isCurrentlyShowing = true;
            Showing();
            break;
        case AdState::ShowFailed: HandleShowFailed("Show Failed"); break;
        case AdState::Clicked: Clicked(); break;
        case AdState::Finished: HandleFinish(CurrentProvider() ? CurrentProvider()->CurrentResult() : nullptr); break;
        default: break;
    }
}

void AdUnitController::OnReady() {
    SendPrepareCallback(true);
    Ready();
}

void AdUnitController::HandleShowFailed(const std::string& reason) {
    EndShowing();
    ShowFailed();
    AdResult result;
    if (const ProviderPtr provider = CurrentProvider()) {
        result = provider->CurrentResult();
        if (result) {
            result->WasSuccess = false;
            result->ErrorDescription = result->ErrorDescription + reason + " Provider was: " + provider->ClassName();
        }
    }
    if (!result) {
        Log::Info(fmt::format("[{}:{}] Show failed with reason: {}", Advertisements, ClassName(), reason));
        result = GetFailedResult(reason);
    }
    HandleFinish(result);
}

void AdUnitController::HandleFinish(AdResult result) {
    EndShowing();
    if (!result) result = GetDefaultResult();
    const ProviderPtr provider = CurrentProvider();
    if (provider) {
        result->ProviderType = provider->ClassName();
        result->ProviderIsCrossPromo = IsCrossPromo(*provider);
    }
    Log::Info(
        fmt::format("[{}:{}] Finished state reached with result :{}", Advertisements, ClassName(), result->ToString()));
    UnsubscribeFromProvider();
    SetCurrentProvider(nullptr);
    if (ISelector* selector = Selector()) selector->OnFinished(*result);
    Finished(result);
    SendResultCallback(result);
    StateChanged(AdState::Finished);
    RunDelayedExecutions().Forget();
}

Task<> AdUnitController::RunDelayedExecutions() {
    try {
        co_await NextFrame();
        if (const std::function<void()> deferred = std::exchange(_executeOnFinished, {})) deferred();
        co_await NextFrame();
        if (PrepareOnFinished() && !IsPrepareCancelled()) DelayedPrepareCall(_currentPlacement).Forget();
    } catch (const OperationCanceled&) {
        throw;
    } catch (const std::exception& exception) {
        Log::Error(fmt::format("[{}:{}:RunDelayedExecutions] Exception while executing delayed events {}",
                               Advertisements, ClassName(), exception.what()));
    }
}

Task<> AdUnitController::DelayedPrepareCall(std::string placement) {
    co_await Delay(_retryDelayInterval / 1000.0, TimeKind::Real);
    const int interval = _retryDelayInterval;
    if (interval * 2 <= LongestRetryDelayMs) {
        Log::Info(fmt::format("[{}:{}] Retrying prepare after {} ms, increasing time to {}", Advertisements,
                              ClassName(), interval, interval * 2));
        _retryDelayInterval = interval * 2;
    } else {
        Log::Info(fmt::format("[{}:{}] Retrying prepare after {} ms.", Advertisements, ClassName(), interval));
    }
    Prepare(placement);
}

bool AdUnitController::IsReady() const {
    if (const ProviderPtr& provider = CurrentProvider()) return provider->IsReady();
    Log::Info(
        fmt::format("[{}] isReady returning false, as there is no provider (Selector not called? Or Prepare() "
                    "not called with auto prepare off, or no providers)",
                    ClassName()));
    return false;
}

}  // namespace Helvanta::Advertisements
