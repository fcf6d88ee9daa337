#pragma once

#include "sdk/core/services/CoreService.h"
#include "sdk/gameservices/IGameServicesService.h"

namespace Helvanta::GameServices {

// Game Center's identity verification, played by the phone's game-services stand-in: the signature is a one-use code
// that the service mints for the signed-in player, the salt is random and the time stamp is now. The team player id
// is the player id. It runs only where the configuration names it, as on Apple's platforms.
class GameCenterStandInService final : public CoreService, public IAppleGameServicesService {
    REFLECTED(GameCenterStandInService);

    void FetchGameCenterVerificationSignature(GameCenterVerificationCallback callback) override;
    void FetchVerificationSignature(VerificationCallback callback) override;
    std::string TeamPlayerID() const override;
    std::string LegacyPlayerID() const override { return TeamPlayerID(); }

private:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

}  // namespace Helvanta::GameServices
