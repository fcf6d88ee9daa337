#pragma once

#include <deque>
#include <map>

#include "engine/core/async/Task.h"
#include "sdk/core/services/CoreService.h"
#include "sdk/gamehost/GameHostRequestArgs.h"
#include "sdk/gamehost/GameHostResponse.h"

namespace Helvanta {
class IUpdateHostService;
}

namespace Helvanta::GameHost {

class GameHostRequest;
class IWebRequest;

// A backend session: its id once one has started.
struct SessionState {
    std::string sessionId;
    bool isStartingSession = false;
};

// The SDK service through which the game calls its backend. Each call is a signed form in the backend's envelope; the
// client starts the session that it needs, holds calls back while it starts, and retries failed transfers. Every call
// ends in exactly one callback on the main thread, on a later frame than the call.
class GameHostClient final : public AsyncCoreService {
    REFLECTED(GameHostClient);

    template <class T>
    using Callback = std::function<void(std::shared_ptr<T>)>;

    // T is GameHostResponse or one of its kind. A call with useSeparateSession runs in a session of its own.
    template <class T>
        requires std::derived_from<T, GameHostResponse>
    void SendRequest(std::shared_ptr<GameHostRequestArgs> args, Callback<T> callback = {}) {
        SendRequest<T>(std::move(args), nullptr, std::move(callback));
    }
    template <class T>
        requires std::derived_from<T, GameHostResponse>
    void SendRequest(std::shared_ptr<GameHostRequestArgs> args, std::shared_ptr<SessionState> state,
                     Callback<T> callback) {
        Send(Call{
            std::move(args), std::move(state), [] { return std::make_shared<T>(); },
            callback
                ? [callback = std::move(callback)](
                      const std::shared_ptr<GameHostResponse>& reply) { callback(std::static_pointer_cast<T>(reply)); }
                : Reply{}});
    }

    // With the shared session and the configured endpoint, unless given.
    void StartSession(std::function<void(bool succeeded)> callback = {});
    void StartSession(std::shared_ptr<SessionState> state, std::function<void(bool succeeded)> callback);
    void StartSession(std::shared_ptr<SessionState> state, std::shared_ptr<GameHostRequestArgs> args,
                      std::function<void(bool succeeded)> callback);

    // A new shared session in place of one that the backend no longer knows: the start names the old one
    // ("prevsessid"), so that what it had seen of the documents goes over to the new one and no save looks like
    // another device's. Nothing is sent while a session starts already.
    void RenewSession(std::function<void(bool succeeded)> callback = {});

    void ValidateSession() { ValidateSession(std::function<void(bool, int)>()); }
    void ValidateSession(std::function<void(bool isValid, int errorCode)> callback);
    void ValidateSession(std::function<void(bool isValid)> callback);

    void AbortRequest();

    bool IsStartingSession() const { return _sharedState->isStartingSession; }
    bool IsValidatingSession() const { return _isValidatingSession; }
    const std::optional<WebResponseData>& LastFailedWebRequestData() const { return _lastFailedWebRequestData; }
    // The configured endpoint names; empty while no configuration is loaded.
    static std::string StartSessionRequestName();
    static std::string ValidateSessionRequestName();

    Event<> WillStartSession;
    Event<> SessionStartSucceeded;
    Event<> SessionStartFailed;
    Event<> WillValidateSession;
    Event<> SessionValidationFinished;
    // Each with the endpoint's name.
    Event<std::string> WillAutoretryRequest;
    Event<std::string> SessionExpired;
    Event<std::string> WebRequestError;

private:
    using Reply = std::function<void(const std::shared_ptr<GameHostResponse>&)>;
    struct Call {
        std::shared_ptr<GameHostRequestArgs> args;
        // The state it was sent in, once resolved; none for the shared one.
        std::shared_ptr<SessionState> state;
        std::function<std::shared_ptr<GameHostResponse>()> make;
        Reply reply;
    };

    void OnInitialize(std::function<void(bool succeeded)> callback) override;
    void OnDeinitialize(std::function<void()> callback) override;

    void Send(Call call);
    void SendInSession(Call call);
    void SendInternal(Call call, bool autoRetryOnWebRequestError);
    static void Answer(const Call& call, int code, std::optional<std::string> message);
    struct PendingAnswer;
    void HandleTransfer(Call call, bool autoRetry, const EndpointConfiguration& merged, IWebRequest& transport);
    Task<> ReadOnWorker(std::shared_ptr<PendingAnswer> answer, std::optional<std::string> contentType);
    void DeliverAnswers();
    void StartSessionAttempt(std::shared_ptr<SessionState> state, std::shared_ptr<GameHostRequestArgs> args,
                             std::function<void(bool)> callback);
    void ResolveQueue();
    void FailQueue();
    bool MayRetry(const EndpointConfiguration& endpoint) const;
    void ScheduleRetry(const std::shared_ptr<GameHostRequestArgs>& args, float seconds, std::function<void()> retry);
    void ForgetRetry(const std::shared_ptr<GameHostRequestArgs>& args);
    void ListenForReturn();
    // On the next frame: no caller hears back inside its own call.
    static Task<> AnswerLater(Call call, int code, std::optional<std::string> message);

    std::shared_ptr<GameHostClientConfigNode> _config;
    std::unique_ptr<GameHostRequest> _request;
    // The service's address filled into the configured URL.
    std::string _endpointUrlFormat;
    std::shared_ptr<SessionState> _sharedState = std::make_shared<SessionState>();
    int _startSessionRetryCounter = 0;
    int _webRequestErrorRetryCounter = 0;
    std::map<std::shared_ptr<GameHostRequestArgs>, Task<>> _pendingRetries;
    std::deque<Call> _startSessionQueue;
    std::deque<std::shared_ptr<PendingAnswer>> _answers;
    // The callers of the calls under way, each answered once: by its call, or as aborted when the client goes down.
    struct Waiting;
    std::vector<std::shared_ptr<Waiting>> _waiting;
    Ref<IUpdateHostService> _engineHost;
    Subscription _returnListener;
    bool _isValidatingSession = false;
    std::optional<WebResponseData> _lastFailedWebRequestData;
};

}  // namespace Helvanta::GameHost
