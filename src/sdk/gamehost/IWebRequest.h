#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Helvanta::GameHost {

struct GameHostRequestArgs;

// The transport of the backend client: a prototype, named in the settings, makes one request per call.
class IWebRequest {
public:
    virtual ~IWebRequest() = default;

    virtual std::int64_t ResponseCode() const = 0;
    // Empty when the transfer worked.
    virtual std::string Error() const = 0;
    virtual bool IsNetworkError() const = 0;
    virtual bool IsHttpError() const = 0;
    virtual std::string ResponseText() const = 0;

    // A request of the same kind for one call; the prototype itself never sends. Throws std::invalid_argument
    // without arguments.
    virtual std::shared_ptr<IWebRequest> Create(std::shared_ptr<const GameHostRequestArgs> args) const = 0;
    // The callback runs once the transfer has ended, on the main thread and in a later frame: never inside this call,
    // which the client's session bookkeeping relies on.
    virtual void Send(std::function<void(IWebRequest&)> callback) = 0;
    virtual void Abort() = 0;
    virtual std::optional<std::string> GetResponseHeader(std::string_view name) const = 0;
    // Frees what the request holds, once its reply has been read.
    virtual void Dispose() {}
};

}  // namespace Helvanta::GameHost
