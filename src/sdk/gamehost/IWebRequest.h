#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Helvanta::GameHost {

struct GameHostRequestArgs;
class GameHostResponse;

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
    // Reads a reply that went through where the transfer ends, before the callback, for a reply that the main thread
    // need not read: off the main thread (the reader must be safe there), and it may leave it unread by giving null.
    // Set before Send. A transport without a thread of its own never calls it.
    using Reader = std::function<std::shared_ptr<GameHostResponse>(const std::optional<std::string>& contentType,
                                                                   const std::string& text)>;
    virtual void ReadWhenDone(Reader) {}
    // In the callback: the reply that the reader made, or null when it did not run, gave null or the call was aborted.
    virtual std::shared_ptr<GameHostResponse> TakeReadReply() { return nullptr; }
    virtual std::optional<std::string> GetResponseHeader(std::string_view name) const = 0;
    // Frees what the request holds, once its reply has been read.
    virtual void Dispose() {}
};

}  // namespace Helvanta::GameHost
