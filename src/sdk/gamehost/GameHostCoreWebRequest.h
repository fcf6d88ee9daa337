#pragma once

#include "engine/core/Object.h"
#include "engine/core/async/Task.h"
#include "sdk/core/web/WebRequest.h"
#include "sdk/gamehost/IWebRequest.h"

namespace Helvanta::GameHost {

// The payload of a call as the SDK's web request carries it: a raw form body, posted.
Web::WebRequestPayload RawWebRequestPayload();

// The transport over the SDK's web request, which can also unpack compressed replies.
class GameHostCoreWebRequest final : public Object, public IWebRequest {
    REFLECTED(GameHostCoreWebRequest);

    std::int64_t ResponseCode() const override;
    std::string Error() const override;
    bool IsNetworkError() const override;
    bool IsHttpError() const override { return ResponseCode() >= 400; }
    std::string ResponseText() const override;

    std::shared_ptr<IWebRequest> Create(std::shared_ptr<const GameHostRequestArgs> args) const override;
    void Send(std::function<void(IWebRequest&)> callback) override;
    void Abort() override;
    std::optional<std::string> GetResponseHeader(std::string_view name) const override;

private:
    Task<> Report(std::function<void(IWebRequest&)> callback, bool later);

    // None in the prototype.
    std::shared_ptr<Web::WebRequest> _request;
    std::optional<std::string> _failedToStart;
    std::int64_t _sentInFrame = 0;
    bool _aborting = false;
};

}  // namespace Helvanta::GameHost
