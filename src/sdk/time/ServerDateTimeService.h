#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/async/Task.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta::ServerTime {

class ISpanSource;
struct ServerDateTimeConfigNode;

// A date and time, in UTC, that the player cannot move: fetched when the service starts, then counted on.
// A request tries NTP once, if that is configured, and then the other source as often as it is allowed to.
class ServerDateTimeService final : public CoreService {
    REFLECTED(ServerDateTimeService);

    using Callback = std::function<void()>;

    bool WasReceived() const { return _wasReceived; }
    // The time as it arrived, and as it is now. Both are the smallest date until then.
    DateTime Received() const { return _received; }
    DateTime Current() const { return _received.AddSeconds(SecondsSinceTimeReceived()); }
    double SecondsSinceTimeReceived() const;

    // True from the start of a request to its final outcome, waits included.
    bool IsDateTimeRequestPending() const { return _isPending; }
    bool CurrentRequestProcessorIsNtp() const { return _currentRequestProcessorIsNtp; }
    // True while a request waits to make its next attempt, the last one having failed.
    bool IsWaitingToResend() const { return _isWaitingToResend; }
    const ServerDateTimeConfigNode& ConfigNode() const { return *_configNode; }

    // Both fail at once while a request is pending, and the first also once a time has arrived.
    void ResendDateTimeSetRequest(Callback success = {}, Callback failure = {});
    void RefreshDateTimeFromServer(Callback success = {}, Callback failure = {});

    // For requests, when an answer is not a date.
    void OnParseError(const std::string& message) const { ParseError(message); }

    Event<std::string> ParseError;
    Event<> NtpSucceeded;
    Event<> NtpFailed;
    // One of these ends every request.
    Event<> ReceivedSuccessfully;
    Event<> FailedToReceive;

private:
    struct RequestConfiguration {
        float retryInterval;
        int retryAttemptsLeft;
        Callback successCallback;
        Callback failureCallback;
    };

    void OnInitialize() override;
    void OnDeinitialize() override { _pauseSubscription.Dispose(); }

    Task<> Request(RequestConfiguration request);
    Task<std::optional<DateTime>> Attempt(std::string processor);
    void Accept(DateTime date, const Callback& success);
    void GiveUp(const Callback& failure);

    std::shared_ptr<ServerDateTimeConfigNode> _configNode;
    std::shared_ptr<ISpanSource> _spanSource;
    DateTime _received;
    bool _wasReceived = false;
    bool _isPending = false;
    bool _isWaitingToResend = false;
    bool _useNtp = false;
    bool _currentRequestProcessorIsNtp = false;
    Subscription _pauseSubscription;
};

}  // namespace Helvanta::ServerTime
