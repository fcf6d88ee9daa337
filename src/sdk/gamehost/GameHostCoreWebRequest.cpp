#include "sdk/gamehost/GameHostCoreWebRequest.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/gamehost/GameHostRequestArgs.h"
#include "sdk/gamehost/GzipDownloadHandler.h"
#include "sdk/gamehost/RequestBody.h"

namespace Helvanta::GameHost {

DESCRIBE(GameHostCoreWebRequest) { type.FormerName("GameHost.GameHostCoreWebRequest"); }

Web::WebRequestPayload RawWebRequestPayload() {
    return {.ContentType = std::string(RequestForm::ContentType), .DefaultMethod = "POST", .AttachToUri = false};
}

std::int64_t GameHostCoreWebRequest::ResponseCode() const {
    return _request && _request->HasResponse() ? _request->Response().code : 0;
}

std::string GameHostCoreWebRequest::Error() const {
    if (_failedToStart) return *_failedToStart;
    return _request && _request->HasResponse() ? _request->Response().message : std::string();
}

bool GameHostCoreWebRequest::IsNetworkError() const {
    if (_failedToStart) return true;
    return _request && _request->HasResponse() && ResponseCode() < 400 && !_request->Response().success;
}

std::string GameHostCoreWebRequest::ResponseText() const {
    return _request && _request->HasResponse() ? _request->Response().Text : std::string();
}

std::shared_ptr<IWebRequest> GameHostCoreWebRequest::Create(std::shared_ptr<const GameHostRequestArgs> args) const {
    if (!args) throw std::invalid_argument("args");
    RequestBody body = RequestBody::Of(*args);
    auto transport = std::make_shared<GameHostCoreWebRequest>();
    auto& request = transport->_request =
        std::make_shared<Web::WebRequest>(args->CreateRequestUrl(), RawWebRequestPayload());
    request->Payload.BinaryData = std::move(body.bytes);
    request->Timeout = args->endpointConfiguration.timeoutSeconds * 1000;
    request->AutomaticDecompression = args->acceptCompressedResponse && GzipDownloadHandler::IsSupported();
    request->SecureOnly = true;
    for (auto& [name, value] : body.headers) request->SetRequestHeader(std::move(name), std::move(value));
    return transport;
}

void GameHostCoreWebRequest::Send(std::function<void(IWebRequest&)> callback) {
    if (!_request) return;
    _sentInFrame = Time::FrameCount();
    try {
        _request->Send([self = Ref(this), callback] {
            if (self) self->Report(callback, self->_aborting || Time::FrameCount() == self->_sentInFrame).Forget();
        });
    } catch (const std::invalid_argument& error) {
        _failedToStart = error.what();
        Report(std::move(callback), true).Forget();
    }
}

void GameHostCoreWebRequest::Abort() {
    if (!_request) return;
    _aborting = true;
    _request->Abort();
    _aborting = false;
}

Task<> GameHostCoreWebRequest::Report(std::function<void(IWebRequest&)> callback, bool later) {
    if (later) co_await NextFrame();
    callback(*this);
}

std::optional<std::string> GameHostCoreWebRequest::GetResponseHeader(std::string_view name) const {
    return _request ? _request->GetResponseHeader(name) : std::nullopt;
}

}  // namespace Helvanta::GameHost
