#include "sdk/gamehost/GameHostEngineWebRequest.h"

#include "engine/core/Time.h"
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

// A form this long is packed on the net worker as its exchange starts, its encoding and gzip taking milliseconds for a
// save's document; the session checks and the like are packed at once.
constexpr std::size_t LongestFormOnTheMainThread = 4096;

std::size_t Length(const RequestForm& form) {
    std::size_t length = 0;
    for (const RequestForm::Field& field : form.Fields()) length += field.name.size() + field.KnownLength();
    return length;
}

}  // namespace

std::shared_ptr<IWebRequest> GameHostEngineWebRequest::Create(std::shared_ptr<const GameHostRequestArgs> args) const {
    if (!args) throw std::invalid_argument("args");
    auto request = std::make_shared<GameHostEngineWebRequest>();
    request->_request = HttpRequest{.url = args->CreateRequestUrl(),
                                    .method = "POST",
                                    .timeoutSeconds = 1.0 * args->endpointConfiguration.timeoutSeconds,
                                    .secureOnly = true};
    const bool compress = RequestBody::Compresses(*args);
    if (args->parameters && !args->packAtOnce && (compress || Length(*args->parameters) > LongestFormOnTheMainThread)) {
        // The net worker reads the form there, which nothing changes until this request has answered (a retry sends
        // the same arguments again).
        request->_request->prepare = [args = std::move(args), compress](HttpRequest& packed) {
            RequestBody body = RequestBody::Of(&*args->parameters, compress);
            packed.headers = std::move(body.headers);
            packed.body = std::move(body.bytes);
        };
    } else {
        RequestBody body = RequestBody::Of(args->parameters ? &*args->parameters : nullptr, compress);
        request->_request->headers = std::move(body.headers);
        request->_request->body = std::move(body.bytes);
    }
    return request;
}

void GameHostEngineWebRequest::ReadWhenDone(Reader reader) {
    if (!_request || !reader) return;
    _readOnNet = std::make_shared<std::shared_ptr<GameHostResponse>>();
    _request->finish = [reader = std::move(reader), slot = _readOnNet](const HttpResponse& response) {
        *slot = reader(response.Header("Content-Type"), response.body);
    };
}

void GameHostEngineWebRequest::Send(std::function<void(IWebRequest&)> callback) {
    if (!_request) return;
    _sentInFrame = Time::FrameCount();
    Exchange(std::move(callback)).Forget();
}

Task<> GameHostEngineWebRequest::Exchange(std::function<void(IWebRequest&)> callback) {
    // Calls leave for the net worker in the order they were sent: nothing here waits before they go, and a long form
    // is packed there.
    Task<HttpAnswer> exchange;
    try {
        exchange = Http::SendForOne(std::move(*_request), _abort);
    } catch (const std::invalid_argument& error) {
        exchange = Task<HttpAnswer>::FromResult(
            HttpAnswer(HttpResponse{.failure = HttpResponse::Failure::Network, .error = error.what()}));
    }
    // Awaited itself, not through a task that makes the abort a result: one hand-over fewer on the answer's way.
    std::optional<HttpAnswer> answer;
    try {
        answer.emplace(co_await std::move(exchange));
    } catch (const OperationCanceled&) {
        // Aborted: the answer stays empty.
    }
    const bool aborted = !answer;
    _response = aborted ? HttpResponse{.failure = HttpResponse::Failure::Network, .error = "The request was aborted."}
                        : std::move(answer->response);
    // What the net worker read belongs to this answer alone: an aborted call reports its abort, not the reply.
    if (_readOnNet && !aborted) _readReply = std::move(*_readOnNet);
    _readOnNet.reset();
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
    _readOnNet.reset();
    _readReply.reset();
}

}  // namespace Helvanta::GameHost
