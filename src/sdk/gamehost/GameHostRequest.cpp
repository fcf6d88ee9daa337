#include "sdk/gamehost/GameHostRequest.h"

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/codec/Hash.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/core/system/SimpleGuid.h"
#include "sdk/gamehost/GameHostRequestArgs.h"

namespace Helvanta::GameHost {

GameHostRequest::GameHostRequest(const std::string& webRequestType, unsigned randomStringLength,
                                 std::string authenticationFormat, std::string authenticationSecret)
    : _randomStringLength(randomStringLength),
      _signing(
          std::make_shared<const Signing>(Signing{std::move(authenticationFormat), std::move(authenticationSecret)})),
      _prototype(Utility::ReflectionUtility::CreateInstance<IWebRequest>(webRequestType)) {
    if (!_prototype) Log::ErrorFormat("Invalid Web Request Type '{0}'", webRequestType);
}

std::string GameHostRequest::Signing::Digest(std::string_view nonce) const {
    return Hash::Md5(Strings::Format(format, secret, nonce));
}

void GameHostRequest::Send(const std::shared_ptr<GameHostRequestArgs>& args, std::function<void(IWebRequest&)> callback,
                           IWebRequest::Reader reader) {
    // The nonce is drawn here, from the game's own sequence; its digest is made where the form is written out, on the
    // net worker for a save's document.
    std::string nonce = Utility::SimpleGuid::NewGuid(static_cast<int>(_randomStringLength));
    AddParameter(*args->parameters, "r", nonce);
    AddCredential(*args->parameters, "auth",
                  [signing = _signing, nonce = std::move(nonce)] { return signing->Digest(nonce); });
    Log::InfoFormat("Sending request '{0}' at '{1}'...", args->EndpointName(), Time::RealTime());

    std::shared_ptr<IWebRequest> transport = _prototype->Create(args);
    _inFlight.push_back(transport);
    if (reader) transport->ReadWhenDone(std::move(reader));
    transport->Send([self = std::weak_ptr(_self), name = args->EndpointName(),
                     callback = std::move(callback)](IWebRequest& ended) {
        // Kept until the end of the frame: its own report is running.
        std::shared_ptr<IWebRequest> kept;
        if (const auto request = self.lock()) {
            for (auto* list : {&(*request)->_inFlight, &(*request)->_aborted}) {
                if (const auto found = std::ranges::find(*list, &ended, &std::shared_ptr<IWebRequest>::get);
                    found != list->end()) {
                    kept = std::move(*found);
                    list->erase(found);
                }
            }
        }
        Log::InfoFormat("Received response for request '{0}' at '{1}' with response code '{2}'.\nRequest error: '{3}'.",
                        name, Time::RealTime(), ended.ResponseCode(), ended.Error());
        callback(ended);
        ended.Dispose();
        if (kept) Engine::Post([kept = std::move(kept)] {});
    });
}

void GameHostRequest::Abort() {
    for (const auto& request : std::vector(_inFlight)) request->Abort();
    // They still report, as failed.
    _aborted.insert(_aborted.end(), _inFlight.begin(), _inFlight.end());
    _inFlight.clear();
}

}  // namespace Helvanta::GameHost
