#include "sdk/gamehost/GameHostEngineWebRequest.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/async/ScopeExit.h"
#include "engine/core/async/Worker.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/gamehost/GameHostRequestArgs.h"
#include "sdk/gamehost/RequestBody.h"

namespace Helvanta::GameHost {

DESCRIBE(GameHostEngineWebRequest) { type.FormerName("GameHost.GameHostEngineWebRequest"); }

bool GameHostEngineWebRequest::IsNetworkError() const {
    return _response && (_response->failure == HttpResponse::Failure::Network ||
                         _response->failure == HttpResponse::Failure::Timeout);
}

bool GameHostEngineWebRequest::IsHttpError() const {
    return _response && _response->failure == HttpResponse::Failure::None && !_response->Succeeded();
}

namespace {

// A form this long is packed on a worker: a save's document is, the session checks and the like are not.
constexpr std::size_t LongestFormOnTheMainThread = 4096;

std::size_t Length(const RequestForm& form) {
    std::size_t length = 0;
    for (const RequestForm::Field& field : form.Fields()) length += field.name.size() + field.Value().size();
    return length;
}

// A worker's packed body, which the main thread takes over instead of copying it.
struct Packed {
    explicit Packed(RequestBody body) : body(std::move(body)) {}
    Packed(Packed&&) = default;
    Packed(const Packed&) = delete;
    RequestBody body;
};

// Calls leave for the net worker in the order they were sent, also when one of them waits for its packing.
struct Departures {
    std::shared_ptr<TaskCompletionSource<>> last;
};

}  // namespace

std::shared_ptr<IWebRequest> GameHostEngineWebRequest::Create(std::shared_ptr<const GameHostRequestArgs> args) const {
    if (!args) throw std::invalid_argument("args");
    auto request = std::make_shared<GameHostEngineWebRequest>();
    request->_request = HttpRequest{.url = args->CreateRequestUrl(),
                                    .method = "POST",
                                    .timeoutSeconds = 1.0 * args->endpointConfiguration.timeoutSeconds,
                                    .secureOnly = true};
    request->_compress = RequestBody::Compresses(*args);
    if (args->parameters && !args->packAtOnce &&
        (request->_compress || Length(*args->parameters) > LongestFormOnTheMainThread)) {
        request->_unpacked = std::move(args);
    } else {
        RequestBody body = RequestBody::Of(args->parameters ? &*args->parameters : nullptr, request->_compress);
        request->_request->headers = std::move(body.headers);
        request->_request->body = std::move(body.bytes);
    }
    return request;
}

void GameHostEngineWebRequest::Send(std::function<void(IWebRequest&)> callback) {
    if (!_request) return;
    _sentInFrame = Time::FrameCount();
    Exchange(std::move(callback)).Forget();
}

Task<> GameHostEngineWebRequest::Exchange(std::function<void(IWebRequest&)> callback) {
    auto& departures = Engine::Get<Departures>();
    const std::shared_ptr<TaskCompletionSource<>> earlier = std::exchange(departures.last, {});
    const auto departed = departures.last = std::make_shared<TaskCompletionSource<>>();
    // However this ends, the calls after it must not wait for it.
    const ScopeExit leave([departed] { departed->TrySetResult(); });

    if (_unpacked) {
        Packed packed = co_await RunOnWorker([args = std::exchange(_unpacked, nullptr), compress = _compress] {
            return Packed(RequestBody::Of(&*args->parameters, compress));
        });
        _request->headers = std::move(packed.body.headers);
        _request->body = std::move(packed.body.bytes);
    }
    if (earlier && !earlier->IsCompleted()) co_await earlier->GetTask();

    Task<HttpResponse> exchange;
    try {
        exchange = Http::Send(std::move(*_request), _abort);
    } catch (const std::invalid_argument& error) {
        exchange = Task<HttpResponse>::FromResult(
            HttpResponse{.failure = HttpResponse::Failure::Network, .error = error.what()});
    }
    departed->TrySetResult();
    std::optional<HttpResponse> response = co_await exchange.SuppressCancellation();
    const bool aborted = !response;
    _response = aborted ? HttpResponse{.failure = HttpResponse::Failure::Network, .error = "The request was aborted."}
                        : std::move(*response);
    // An exchange that ended at once, or by an abort, still reports on a later frame.
    if (aborted || Time::FrameCount() == _sentInFrame) co_await NextFrame();
    callback(*this);
}

std::optional<std::string> GameHostEngineWebRequest::GetResponseHeader(std::string_view name) const {
    return _response ? _response->Header(name) : std::nullopt;
}

void GameHostEngineWebRequest::Dispose() {
    _request.reset();
    _response.reset();
}

}  // namespace Helvanta::GameHost
