#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/gamehost/IWebRequest.h"

namespace Helvanta::GameHost {

struct GameHostRequestArgs;

// Signs each call with a fresh nonce and its digest, and hands it to a transport of the configured kind.
class GameHostRequest {
public:
    GameHostRequest(const std::string& webRequestType, unsigned randomStringLength, std::string authenticationFormat,
                    std::string authenticationSecret);

    // False if the configured transport could not be made.
    bool HasTransport() const { return _prototype != nullptr; }
    // Appends "r" and "auth" to the form and sends it. The callback runs once the transfer has ended, on a later frame.
    // The reader, if any, reads a reply that went through where the transport ends the transfer (IWebRequest::Reader).
    void Send(const std::shared_ptr<GameHostRequestArgs>& args, std::function<void(IWebRequest&)> callback,
              IWebRequest::Reader reader = {});
    // Aborts every request in flight.
    void Abort();
    bool HasRequestsInFlight() const { return !_inFlight.empty(); }

private:
    // What a call's digest is made of, shared with the forms that make theirs where they are written out: the MD5 of
    // the format filled with the secret and the nonce.
    struct Signing {
        std::string format;
        std::string secret;
        std::string Digest(std::string_view nonce) const;
    };
    unsigned _randomStringLength;
    std::shared_ptr<const Signing> _signing;
    std::shared_ptr<IWebRequest> _prototype;
    std::vector<std::shared_ptr<IWebRequest>> _inFlight;
    std::vector<std::shared_ptr<IWebRequest>> _aborted;
    // Shared with the callbacks of requests in flight, which may outlive this.
    std::shared_ptr<GameHostRequest*> _self = std::make_shared<GameHostRequest*>(this);
};

}  // namespace Helvanta::GameHost
