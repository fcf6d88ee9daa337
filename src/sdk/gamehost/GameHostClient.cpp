/*
 * Takes a call from the game, makes sure that it has a session, sends it as a web request and
 * hands back one typed reply. Send resolves the session state, SendInSession adds the session id,
 * or queues the call or starts a session first, and SendInternal gives it to the transport. The
 * finished transfer comes back through HandleTransfer, which either schedules a retry or puts an
 * answer in _answers, from where DeliverAnswers calls the callers in order. A session start skips
 * the first two steps and goes straight to SendInternal, with retry rules of its own. The
 * isStartingSession flag of the shared state steers much of this, so the places where it is set
 * and cleared matter.
 */
#include "sdk/gamehost/GameHostClient.h"

#include "engine/core/Engine.h"
#include "engine/core/async/Worker.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/json/JsonParser.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/gamehost/GameHostRequest.h"
#include "sdk/gamehost/IWebRequest.h"

namespace Helvanta::GameHost {
namespace {

// A reply this long is read off the main thread (where the transfer ends, or on a worker): a fetched document is, the
// session checks and the like are not (unless their call asks for it), nor is a document that the start waits for.
constexpr std::size_t LongestReplyOnTheMainThread = 4096;

// A reply whose transfer worked: the envelope as the backend wrote it, or the client's own 70. A reply that is no
// envelope is an error of the service's, logged as one; the caller hears the 70 and the game plays on. Safe on a
// worker.
void Read(GameHostResponse& reply, const std::optional<std::string>& contentType, const std::string& text) {
    // The type is searched for, not compared, so "application/json; charset=utf-8" passes. A reply
    // without the header is refused like one of a wrong type.
    if (!contentType || contentType->find("application/json") == std::string::npos) {
        Log::ErrorFormat("Invalid response content type '{0}'. Response text is:\n{1}", contentType.value_or(""),
                         MaskCredentials(text));
        return GameHostResponse::Fail(reply, InvalidResponseFormat, GetMessage(InvalidResponseFormat));
    }
    // Both the parser and Deserialize may throw on bad text. Catching here turns that into an
    // ordinary failed reply, so nothing escapes into the frame or the worker that called.
    try {
        reply.Deserialize(*JsonParser::ParseJsonToPropertyTree(text));
        // An envelope can parse well and still carry an error code of the backend's. The message
        // is looked up from that code.
        reply.errorMessage = GetMessage(reply.error);
    } catch (const std::exception& error) {
        Log::ErrorFormat("Cannot read the response: {0}", error.what());
        GameHostResponse::Fail(reply, InvalidResponseFormat, GetMessage(InvalidResponseFormat));
    }
}

// A limit of 0 means no limit. The callers raise the counter before they ask, so the limit counts
// attempts, not retries: with a limit of 3, the first and second failures (1 and 2) pass and are
// retried, and the third (3) is final.
bool BelowLimit(int counter, unsigned limit) { return limit == 0 || counter < static_cast<int>(limit); }

}  // namespace

DESCRIBE(GameHostClient) {}

void GameHostClient::OnInitialize(std::function<void(bool succeeded)> callback) {
    _engineHost = Core::UpdateHost();
    _config = Core::Config().GetConfigNode<GameHostClientConfigNode>();
    // Has to exist before the session start below, since SendInternal sends nothing without it.
    _request = std::make_unique<GameHostRequest>(_config->webRequestType, _config->randomStringLength,
                                                 _config->authenticationStringFormat, _config->authenticationSecretKey);
    // An empty result is how the client knows that it is offline: the check below skips the
    // session start, and MayRetry refuses retries for as long as it stays empty.
    _endpointUrlFormat = Engine::Get<ServiceAddress>().Expand(_config->serverEndpointUrlFormat);

    // Offline there is no one to start a session with.
    if (!_config->startSessionOnInitialize || _endpointUrlFormat.empty()) return callback(true);
    // The start is tried once, since retries need a client that is up. Should it fail, the client comes up all
    // the same, and the first call starts a session: a service that is down must not hold the game's start.
    StartSession([callback](bool) { callback(true); });
}

// One caller's claim to an answer. The _waiting list and the wrapped reply inside the call share
// it, so the normal answer and the abort at shutdown draw on the same callback and only the first
// of them reaches the caller.
struct GameHostClient::Waiting {
    // Kept beside the reply so that an aborted call can still be answered with the response type
    // that its caller expects.
    std::function<std::shared_ptr<GameHostResponse>()> make;
    Reply reply;

    // The callback is taken out before it runs. A second delivery then finds nothing to call, and
    // so does one that happens while the callback is still running.
    void Deliver(const std::shared_ptr<GameHostResponse>& answer) {
        if (const Reply caller = std::exchange(reply, nullptr)) caller(answer);
    }
};

void GameHostClient::OnDeinitialize(std::function<void()> callback) {
    // The transfers, retries and reads under way go down with the client, and so would their callers' answers: each
    // hears instead that its call was aborted, as a failed transfer, on a later frame.
    for (const std::shared_ptr<Waiting>& waiting : std::exchange(_waiting, {})) {
        // Answered entries stay in the list until the next Send sweeps them out, so some may have
        // nothing left to deliver.
        if (!waiting->reply) continue;
        // Goes through Deliver instead of calling the reply directly, so that a late answer from
        // the transport and this one cannot both arrive. The lambda shares ownership of the entry,
        // which has already left the list.
        const Reply deliver = [waiting](const std::shared_ptr<GameHostResponse>& reply) { waiting->Deliver(reply); };
        AnswerLater(Call{nullptr, nullptr, waiting->make, deliver}, GameHostRequestError::WebRequestError,
                    "The request was aborted.")
            .Forget();
    }
    if (_request) _request->Abort();
    _config.reset();
    _request.reset();
    _returnListener = {};
    for (const auto& [args, retry] : _pendingRetries)
        if (_engineHost) _engineHost->CancelInvokeAfter(retry);
    _pendingRetries.clear();
    // What was under way can no longer answer: a start or a validation left marked would hold every later one back.
    _sharedState->isStartingSession = false;
    _isValidatingSession = false;
    callback();
}

// Static, so it may be asked when the service or its configuration is not there; both cases give
// an empty name.
std::string GameHostClient::StartSessionRequestName() {
    const Ref<GameHostClient> client = Core::GetService<GameHostClient>();
    return client && client->_config ? client->_config->startSessionEndpointConfiguration.endpointName : "";
}

std::string GameHostClient::ValidateSessionRequestName() {
    const Ref<GameHostClient> client = Core::GetService<GameHostClient>();
    return client && client->_config ? client->_config->validateSessionEndpointConfiguration.endpointName : "";
}

void GameHostClient::Send(Call call) {
    // Args are tested here because the null check comes further down. A call that asks for a
    // separate session and brings no state gets a fresh one, so two such calls share nothing
    // unless the caller passes the same state to both.
    if (!call.state)
        call.state = call.args && call.args->useSeparateSession ? std::make_shared<SessionState>() : _sharedState;
    if (!IsInitialized()) {
        Log::Info("Game Host Client cannot send request while it's not initialized.");
        return AnswerLater(std::move(call), InvalidGameHostClientState, GetMessage(InvalidGameHostClientState))
            .Forget();
    }
    // These three checks hand a malformed call to Exceptions::Throw and send nothing. They come
    // after the initialization check, so a client that is not up answers even such a call with
    // InvalidGameHostClientState.
    if (!call.args) return Exceptions::Throw(std::invalid_argument("requestArgs"));
    if (call.args->EndpointName().empty()) return Exceptions::Throw(std::invalid_argument("requestArgs.EndpointName"));
    if (!call.args->parameters) return Exceptions::Throw(std::invalid_argument("requestArgs.parameters"));
    if (call.reply) {
        // Entries already answered are dropped on each new call with a callback, which keeps the
        // list near the number of calls still under way.
        std::erase_if(_waiting, [](const std::shared_ptr<Waiting>& waiting) { return !waiting->reply; });
        auto waiting = std::make_shared<Waiting>(Waiting{call.make, std::move(call.reply)});
        _waiting.push_back(waiting);
        // From here on the call carries only the wrapper. Retries copy the call, but the copies
        // lead to the same Waiting, so the caller still hears once.
        call.reply = [waiting](const std::shared_ptr<GameHostResponse>& reply) { waiting->Deliver(reply); };
    }
    SendInSession(std::move(call));
}

void GameHostClient::SendInSession(Call call) {
    if (!call.state->sessionId.empty()) {
        AddParameter(*call.args->parameters, "sessid", call.state->sessionId);
        return SendInternal(std::move(call), true);
    }
    // The test is on the shared state even for a call with a session of its own, because
    // SendInternal turns away any request while the shared session is starting. ResolveQueue or
    // FailQueue takes the call up again.
    if (_sharedState->isStartingSession) return _startSessionQueue.push_back(std::move(call));

    // Copied first because the next statement moves the call into the lambda. The order in which
    // arguments are evaluated is not fixed, so reading call.state there could find it already
    // empty.
    const auto state = call.state;
    StartSession(state, [this, self = Ref(this), call = std::move(call)](bool started) mutable {
        if (!self) return;
        if (!started) {
            Answer(call, UnableToStartSession, GetMessage(UnableToStartSession));
            return FailQueue();
        }
        // The id exists only now: StartSessionAttempt stores it in the state before it runs this
        // callback. The call that caused the start goes out first, then those that queued behind
        // it.
        AddParameter(*call.args->parameters, "sessid", call.state->sessionId);
        SendInternal(std::move(call), true);
        ResolveQueue();
    });
}

// Builds the reply with the call's own make, because SendRequest casts it to the caller's type
// without a check. A call without a callback costs nothing, not even the reply object.
void GameHostClient::Answer(const Call& call, int code, std::optional<std::string> message) {
    if (!call.reply) return;
    const std::shared_ptr<GameHostResponse> reply = call.make();
    GameHostResponse::Fail(*reply, code, std::move(message));
    call.reply(reply);
}

void GameHostClient::StartSession(std::function<void(bool)> callback) { StartSession(_sharedState, callback); }

void GameHostClient::RenewSession(std::function<void(bool)> callback) {
    if (_sharedState->isStartingSession) {
        if (callback) callback(false);
        return;
    }
    const EndpointConfiguration endpoint =
        _config ? _config->startSessionEndpointConfiguration : EndpointConfiguration("StartSession", true);
    auto args = std::make_shared<GameHostRequestArgs>(GameHostRequestArgs{endpoint});
    // The old id is only named here, not cleared. It stays in the shared state until a successful
    // start overwrites it, so a failed renewal leaves it as it was.
    if (!_sharedState->sessionId.empty()) AddParameter(*args->parameters, "prevsessid", _sharedState->sessionId);
    StartSession(_sharedState, std::move(args), std::move(callback));
}

void GameHostClient::StartSession(std::shared_ptr<SessionState> state, std::function<void(bool)> callback) {
    const EndpointConfiguration endpoint =
        _config ? _config->startSessionEndpointConfiguration : EndpointConfiguration("StartSession", true);
    StartSession(std::move(state), std::make_shared<GameHostRequestArgs>(GameHostRequestArgs{endpoint}),
                 std::move(callback));
}

void GameHostClient::StartSession(std::shared_ptr<SessionState> state, std::shared_ptr<GameHostRequestArgs> args,
                                  std::function<void(bool)> callback) {
    if (state->isStartingSession) {
        Log::Warning("Cannot start session while it's being started.");
        if (callback) callback(false);
        return;
    }
    Log::Info("Game Host Client will start session.");
    WillStartSession();
    // Only a start from a state without an id subscribes, so a renewal does not touch the
    // listener.
    if (state->sessionId.empty()) ListenForReturn();
    StartSessionAttempt(std::move(state), std::move(args), std::move(callback));
}

// One try at starting a session; a retry calls it again with the same args. That keeps a single
// entry in _pendingRetries for the whole start, as the map is keyed by the args pointer.
void GameHostClient::StartSessionAttempt(std::shared_ptr<SessionState> state, std::shared_ptr<GameHostRequestArgs> args,
                                         std::function<void(bool)> callback) {
    const auto onReply = [this, self = Ref(this), state, args, callback](const std::shared_ptr<GameHostResponse>& r) {
        if (!self) return;
        // Cleared before anything else, because both the retry and the callback may lead to
        // SendInternal, which refuses requests while the shared flag is set.
        state->isStartingSession = false;
        // The cast holds because the make function given to SendInternal below creates a
        // StartSessionResponse, also for failures.
        const auto& reply = static_cast<const StartSessionResponse&>(*r);
        const EndpointConfiguration& endpoint =
            _config ? _config->startSessionEndpointConfiguration : args->endpointConfiguration;
        // The counter goes up only if retrying is allowed at all, since the conditions are tested
        // from left to right. It belongs to the client, not to one state.
        if (!reply.isSuccessful && MayRetry(endpoint) && BelowLimit(++_startSessionRetryCounter, endpoint.retryLimit)) {
            WillAutoretryRequest(args->EndpointName());
            return ScheduleRetry(args, endpoint.retryDelaySeconds, [this, state, args, callback] {
                Log::Info("Retry StartSession request");
                StartSessionAttempt(state, args, callback);
            });
        }
        ForgetRetry(args);
        _startSessionRetryCounter = 0;
        // Stored before the callback runs, because SendInSession's callback reads it to sign its
        // own call into the session. The events follow last, when the waiting calls have been
        // handed on.
        if (reply.isSuccessful) state->sessionId = reply.sessionId;
        if (callback) callback(reply.isSuccessful);
        reply.isSuccessful ? SessionStartSucceeded() : SessionStartFailed();
    };
    // Passes false because this method does its own retrying. With true, a failed transfer would
    // be retried in HandleTransfer as well, under the other counter.
    SendInternal({args, state, [] { return std::make_shared<StartSessionResponse>(); }, onReply}, false);
    // After the hand-over, whose own check must not see this start: the transport answers on a later frame.
    state->isStartingSession = true;
}

void GameHostClient::ResolveQueue() {
    // The count is taken up front because SendInSession can put a call back at the end of this
    // queue if another start has begun. Without it the loop would go round on the same calls for
    // ever. The second test guards the pop should the queue shrink meanwhile.
    for (std::size_t count = _startSessionQueue.size(); count > 0 && !_startSessionQueue.empty(); --count) {
        Call call = std::move(_startSessionQueue.front());
        _startSessionQueue.pop_front();
        SendInSession(std::move(call));
    }
}

void GameHostClient::FailQueue() {
    // The queue is taken whole before the first answer. A caller that sends again from its
    // callback then lands in the new, empty queue and is not failed along with the old ones.
    for (std::deque<Call> queued = std::exchange(_startSessionQueue, {}); !queued.empty(); queued.pop_front())
        Answer(queued.front(), UnableToStartSession, GetMessage(UnableToStartSession));
}

void GameHostClient::SendInternal(Call call, bool autoRetryOnWebRequestError) {
    if (!_request) {
        return Log::ErrorFormat("Calling GameHostRequest '{0}' after it was deinitialized. This should never happen.",
                                call.args->EndpointName());
    }
    if (_sharedState->isStartingSession) {
        Log::WarningFormat("Cannot send request '{0}' while session is being started", call.args->EndpointName());
        return AnswerLater(std::move(call), EstablishingSessionError, GetMessage(EstablishingSessionError)).Forget();
    }
    // Session starts and validations pass through here too, so they carry the configured
    // parameters like any other request.
    for (const auto& [key, value] : _config->customParameters) AddParameter(*call.args->parameters, key, value);
    const EndpointConfiguration merged =
        _config->defaultEndpointConfiguration.MergeEndpointConfiguration(call.args->endpointConfiguration);
    // Answered directly, without HandleTransfer, so this failure is neither retried nor raised as
    // a WebRequestError event.
    if (!_request->HasTransport())
        return AnswerLater(std::move(call), GameHostRequestError::WebRequestError, "No web request type to send with.")
            .Forget();

    call.args->requestApiUrlFormat = _endpointUrlFormat;
    // Held separately because the call is moved into the completion lambda within the same
    // argument list that needs the args.
    const auto args = call.args;
    // A reply that a worker would read is read where the transfer ends instead, so that the frame only hands it on.
    IWebRequest::Reader reader;
    if (!args->packAtOnce) {
        // May run off the main thread, so it captures only the make function and a flag and never
        // touches the client. A null result means "not read yet": with the flag off, a text of
        // 4096 is left to HandleTransfer and one of 4097 is read here.
        reader = [make = call.make, always = args->readAnswerOnWorker](const std::optional<std::string>& contentType,
                                                                       const std::string& text) {
            std::shared_ptr<GameHostResponse> reply;
            if (always || text.size() > LongestReplyOnTheMainThread) Read(*(reply = make()), contentType, text);
            return reply;
        };
    }
    _request->Send(
        args,
        // A transport reports once: the call moves on to its answer instead of being copied, with all that its reply
        // holds.
        [this, self = Ref(this), call = std::move(call), autoRetryOnWebRequestError,
         merged](IWebRequest& transport) mutable {
            if (self) HandleTransfer(std::move(call), autoRetryOnWebRequestError, merged, transport);
        },
        std::move(reader));
}

// Static and given the call by value: the coroutine keeps its own copy across the frame, so the
// answer arrives even if the client has gone by then.
Task<> GameHostClient::AnswerLater(Call call, int code, std::optional<std::string> message) {
    co_await NextFrame();
    Answer(call, code, std::move(message));
}

// An answer that a transfer brought, kept until those that came before it have reached their callers.
struct GameHostClient::PendingAnswer {
    Call call;
    std::string endpointName;
    WebResponseData transfer;
    std::shared_ptr<const std::string> text;
    // None while a worker reads it.
    std::shared_ptr<GameHostResponse> reply;
};

// Decides what a finished transfer becomes: another attempt, or an answer in the queue. Only a
// failed transfer is retried; an error code inside a readable envelope goes to the caller.
void GameHostClient::HandleTransfer(Call sent, bool autoRetry, const EndpointConfiguration& merged,
                                    IWebRequest& transport) {
    const std::string& name = merged.endpointName;
    const bool failed = transport.IsNetworkError() || transport.IsHttpError();
    if (failed && autoRetry && sent.args->retryOnFailure && MayRetry(merged)) {
        // One counter serves all calls, and any successful transfer sets it back to 0. With a
        // limit of 3, two failures in a row are retried, and the third resets the counter and goes
        // on as the answer.
        if (BelowLimit(++_webRequestErrorRetryCounter, merged.retryLimit)) {
            WillAutoretryRequest(name);
            // The caller hears nothing during the delay. Its entry in _waiting stays open, so a
            // shutdown meanwhile cancels the retry and still answers it.
            return ScheduleRetry(sent.args, merged.retryDelaySeconds, [this, call = sent, name] {
                Log::InfoFormat("Retry request '{0}'", name);
                SendInternal(call, true);
            });
        }
        _webRequestErrorRetryCounter = 0;
        ForgetRetry(sent.args);
    }
    // The response text inside the transfer data stays empty, as the text is held once beside it;
    // DeliverAnswers copies it in only for a failure.
    auto answer = std::make_shared<PendingAnswer>(PendingAnswer{
        std::move(sent), name,
        WebResponseData{
            transport.IsHttpError(), transport.IsNetworkError(), transport.ResponseCode(), transport.Error(), {}},
        std::make_shared<const std::string>(transport.ResponseText()), nullptr});
    // The parameter has been moved from, so the rest of the method must use the call inside the
    // answer.
    const Call& call = answer->call;
    if (failed) {
        answer->reply = call.make();
        GameHostResponse::Fail(*answer->reply, GameHostRequestError::WebRequestError, transport.Error());
    } else {
        _webRequestErrorRetryCounter = 0;
        ForgetRetry(call.args);
        Log::Info([&] { return "Received data = \n" + MaskCredentials(*answer->text); });
        std::optional<std::string> contentType = transport.GetResponseHeader("Content-Type");
        if ((answer->reply = transport.TakeReadReply())) {
            // Read where the transfer ended.
        } else if (call.args->readAnswerOnWorker ||
                   (answer->text->size() > LongestReplyOnTheMainThread && !call.args->packAtOnce)) {
            // Takes its place in the queue before the worker begins. Answers that arrive in the
            // meantime line up behind it, and DeliverAnswers stops at it until its reply is set.
            _answers.push_back(answer);
            return ReadOnWorker(std::move(answer), std::move(contentType)).Forget();
        } else {
            answer->reply = call.make();
            Read(*answer->reply, contentType, *answer->text);
        }
    }
    _answers.push_back(std::move(answer));
    DeliverAnswers();
}

Task<> GameHostClient::ReadOnWorker(std::shared_ptr<PendingAnswer> answer, std::optional<std::string> contentType) {
    // The worker gets the make function, the shared constant text and the content type, but not
    // the answer itself. The reply is set only after the read is complete, so DeliverAnswers
    // cannot meet a half-read one.
    const auto read = [make = answer->call.make, text = answer->text, contentType] {
        std::shared_ptr<GameHostResponse> reply = make();
        Read(*reply, contentType, *text);
        return reply;
    };
    try {
        answer->reply = co_await RunOnWorker(read);
    } catch (const std::exception& error) {
        // No worker to be had: the frame reads it.
        Log::Warning(error.what());
        answer->reply = read();
    }
    DeliverAnswers();
}

// In the order the transfers ended, so that a short answer never overtakes a long one that a worker still reads.
void GameHostClient::DeliverAnswers() {
    // A caller's callback may let go of the client, so the loop looks at this reference before it
    // touches a member again.
    const Ref self(this);
    while (self && !_answers.empty() && _answers.front()->reply) {
        // Removed before its caller runs. If the callback leads back into this method, the nested
        // run begins with the next answer instead of delivering this one twice.
        const std::shared_ptr<PendingAnswer> answer = std::move(_answers.front());
        _answers.pop_front();
        const std::shared_ptr<GameHostResponse>& reply = answer->reply;
        // Covers both kinds of failure, the transfer's and the backend's. It is recorded before
        // the callback so that the caller can already read it through LastFailedWebRequestData.
        if (!answer->transfer.error.empty() || reply->error != 0) {
            _lastFailedWebRequestData = answer->transfer;
            _lastFailedWebRequestData->responseText = *answer->text;
        }
        if (answer->call.reply) answer->call.reply(reply);
        if (!self) return;
        // The events come after the caller's own callback, so a listener that reacts to an expired
        // session acts when the failed call is already settled.
        if (reply->error == InvalidSession) SessionExpired(answer->endpointName);
        if (reply->error == GameHostRequestError::WebRequestError) WebRequestError(answer->endpointName);
    }
}

// Offline there is no one to ask again: a call fails at once, as it does without a network, and the game's start does
// not wait out the delays between attempts.
bool GameHostClient::MayRetry(const EndpointConfiguration& endpoint) const {
    return IsInitialized() && endpoint.retryRequestOnFailure && !_endpointUrlFormat.empty();
}

void GameHostClient::ScheduleRetry(const std::shared_ptr<GameHostRequestArgs>& args, float seconds,
                                   std::function<void()> retry) {
    // A further retry of the same args replaces the earlier entry. The entry outlives the retry's
    // firing and goes when the call succeeds or gives up, or when the client shuts down.
    _pendingRetries[args] = _engineHost->InvokeAfterRealtime(
        [self = Ref(this), retry = std::move(retry)] {
            if (self) retry();
        },
        seconds);
}

// Erasing a key that is not there does nothing, so a call that succeeded at its first attempt may
// come here too.
void GameHostClient::ForgetRetry(const std::shared_ptr<GameHostRequestArgs>& args) { _pendingRetries.erase(args); }

void GameHostClient::ValidateSession(std::function<void(bool isValid)> callback) {
    // The lambda takes two parameters and so selects the other overload; this is no recursion.
    ValidateSession([callback](bool isValid, int) {
        if (callback) callback(isValid);
    });
}

void GameHostClient::ValidateSession(std::function<void(bool isValid, int errorCode)> callback) {
    // Raised before the checks, and a refused validation raises SessionValidationFinished too, so
    // a listener that shows progress sees the pair in both cases.
    WillValidateSession();
    if (_isValidatingSession || _sharedState->isStartingSession) {
        Log::Warning(_isValidatingSession ? "Cannot validate session while it's being validated."
                                          : "Cannot validate session while it's being started.");
        if (callback) callback(false, InvalidGameHostClientState);
        return SessionValidationFinished();
    }
    _isValidatingSession = true;
    const EndpointConfiguration endpoint =
        _config ? _config->validateSessionEndpointConfiguration : EndpointConfiguration("ValidateSession", true);
    // Goes the normal way through Send, so without a session id one is started first and the
    // validation follows in it.
    SendRequest<ValidateSessionResponse>(
        std::make_shared<GameHostRequestArgs>(GameHostRequestArgs{endpoint}),
        [this, self = Ref(this), callback](const std::shared_ptr<ValidateSessionResponse>& reply) {
            if (!self) return;
            // Cleared before the callback, so that the callback may begin a new validation.
            _isValidatingSession = false;
            if (callback) callback(reply->isSessionActive, reply->error);
            SessionValidationFinished();
            // A failed transfer says nothing about the session, so it does not count as expired.
            if (!reply->isSessionActive && reply->error != GameHostRequestError::WebRequestError)
                SessionExpired(ValidateSessionRequestName());
        });
}

void GameHostClient::AbortRequest() {
    if (_request) _request->Abort();
}

void GameHostClient::ListenForReturn() {
    if (!_engineHost) return;
    _returnListener = _engineHost->ApplicationPause.Subscribe([this](bool paused) {
        // Checked here although ValidateSession checks as well: its refusal would log a warning
        // and raise both events each time the player returns at such a moment.
        if (!paused && IsInitialized() && !_sharedState->isStartingSession && !_isValidatingSession) ValidateSession();
    });
}

}  // namespace Helvanta::GameHost
