/*
 * Answers identity requests with values obtained from the game-services platform. Both fetch
 * methods share one path: check the sign-in, ask for a server access code, then hand the callback
 * an address, the code, a salt and a time. On failure those four are empty and the last argument
 * says why; on success that last one is empty.
 */
#include "sdk/gameservices/GameCenterStandInService.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/ServiceAddress.h"
#include "platform/gameservices/GameServicesPlatform.h"
#include "sdk/datapoints/SecureRandom.h"

namespace Helvanta::GameServices {

DESCRIBE(GameCenterStandInService) {}

void GameCenterStandInService::FetchGameCenterVerificationSignature(GameCenterVerificationCallback callback) {
    FetchVerificationSignature(std::move(callback));
}

// The callback must be callable, since it is invoked without a test.
void GameCenterStandInService::FetchVerificationSignature(VerificationCallback callback) {
    GameServicesPlatform& platform = Engine::Get<GameServicesPlatform>();
    if (!platform.IsAuthenticated()) {
        // The refusal is posted to the engine instead of being called directly from here.
        Engine::Post([callback = std::move(callback)] { callback({}, {}, {}, {}, "The player is not signed in"); });
        return;
    }
    platform.RequestServerSideAccess(false, [callback = std::move(callback)](std::string code) {
        if (code.empty()) return callback({}, {}, {}, {}, "The identity could not be verified");
        // Milliseconds since the system clock's epoch, sent as decimal text: 1.5 seconds after it
        // would be "1500".
        const auto now =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        callback(Engine::Get<ServiceAddress>().baseUrl + "/gameservices/ServerAuthCode", std::move(code),
                 DataPoints::SecureRandom::Guid(), std::to_string(now), {});
    });
}

// Empty without a platform or a signed-in player. LegacyPlayerID gives the same value.
std::string GameCenterStandInService::TeamPlayerID() const {
    const GameServicesPlatform* platform = Engine::Find<GameServicesPlatform>();
    return platform && platform->IsAuthenticated() ? platform->UserId() : std::string();
}

}  // namespace Helvanta::GameServices
