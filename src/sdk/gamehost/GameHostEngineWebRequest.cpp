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

std::shared_ptr<IWebRequest> GameHostEngineWebRequest::Create(std::shared_ptr<const GameHostRequestArgs> args) const {
    if (!args) throw std::invalid_argument("args");
    RequestBody body = RequestBody::Of(*args);
    auto request = std::make_shared<GameHostEngineWebRequest>();
    request->_request = HttpRequest{.url = args->CreateRequestUrl(),
                                    .method = "POST",
                                    .headers = std::move(body.headers),
                                    .body = std::move(body.bytes),
                                    .timeoutSeconds = 1.0 * args->endpointConfiguration.timeoutSeconds,
                                    .secureOnly = true};
    return request;
}

void GameHostEngineWebRequest::Send(std::function<void(IWebRequest&)> callback) {
    if (!_request) return;
    _sentInFrame = Time::FrameCount();
    Task<HttpResponse> exchange;
    try {
        exchange = Http::Send(*_request, _abort);
    } catch (const std::invalid_argument& error) {
        exchange = Task<HttpResponse>::FromResult(
            HttpResponse{.failure = HttpResponse::Failure::Network, .error = error.what()});
    }
    Report(std::move(exchange), std::move(callback)).Forget();
}

Task<> GameHostEngineWebRequest::Report(Task<HttpResponse> exchange, std::function<void(IWebRequest&)> callback) {
    const std::optional<HttpResponse> response = co_await exchange.SuppressCancellation();
    _response =
        response.value_or(HttpResponse{.failure = HttpResponse::Failure::Network, .error = "The request was aborted."});
    // An exchange that ended at once, or by an abort, still reports on a later frame.
    if (!response || Time::FrameCount() == _sentInFrame) co_await NextFrame();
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
