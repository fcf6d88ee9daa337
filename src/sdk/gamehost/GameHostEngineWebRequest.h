#pragma once

#include "engine/core/Object.h"
#include "engine/core/async/Task.h"
#include "engine/net/Http.h"
#include "sdk/gamehost/GameHostRequestArgs.h"
#include "sdk/gamehost/IWebRequest.h"

namespace Helvanta::GameHost {

// The transport over the engine's HTTP floor: HTTPS only, on the net worker.
class GameHostEngineWebRequest final : public Object, public IWebRequest {
    REFLECTED(GameHostEngineWebRequest);

    std::int64_t ResponseCode() const override { return _response ? _response->status : 0; }
    std::string Error() const override { return _response ? _response->error : std::string(); }
    bool IsNetworkError() const override;
    bool IsHttpError() const override;
    std::string ResponseText() const override { return _response ? _response->body : std::string(); }

    std::shared_ptr<IWebRequest> Create(std::shared_ptr<const GameHostRequestArgs> args) const override;
    void Send(std::function<void(IWebRequest&)> callback) override;
    void Abort() override { _abort.Cancel(); }
    void ReadWhenDone(Reader reader) override;
    std::shared_ptr<GameHostResponse> TakeReadReply() override { return std::move(_readReply); }
    std::optional<std::string> GetResponseHeader(std::string_view name) const override;
    void Dispose() override;

private:
    Task<> Exchange(std::function<void(IWebRequest&)> callback);

    // None in the prototype.
    std::optional<HttpRequest> _request;
    std::optional<HttpResponse> _response;
    // The net worker fills the slot before it hands the answer over; the exchange takes it out once it came.
    std::shared_ptr<std::shared_ptr<GameHostResponse>> _readOnNet;
    std::shared_ptr<GameHostResponse> _readReply;
    CancellationSource _abort;
    std::int64_t _sentInFrame = 0;
};

}  // namespace Helvanta::GameHost
