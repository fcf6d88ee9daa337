#pragma once

#include "sdk/datapoints/AliasingService.h"

namespace Helvanta::DataPoints::Aliasing {

// Data points aliased to the player's game-services account. The alias names the account by the MD5 digest of its
// player id, never by the id. Its proof is a fresh server auth code of the game-services sign-in, which the backend
// takes once; the platforms without such codes (the desktop's stand-in has them) take the same road.
class GameServicesDataPointAliasingService final : public AliasingService {
    REFLECTED(GameServicesDataPointAliasingService);

    bool IsLoggedIn() const override;
    std::string ServiceIdentifier() const override;
    std::optional<std::string> UniqueIdentifier() const override;
    void AuthorizeDataPoints(DataPointClient& client, const std::vector<std::string>& dataPointsIds,
                             DataPointCallback callback) override;
    void Login(std::function<void(bool success)> callback) override;
    // Completes once the plug-in reports the sign-out, which the platforms of this game never do.
    void Logout(std::function<void()> callback) override;

private:
    void AuthorizeWithGameCenter(DataPointClient& client, const std::vector<std::string>& dataPointsIds,
                                 DataPointCallback callback);

    std::function<void(bool)> _loginCallback;
    DisposableGroup _loginEvents;
    std::function<void()> _logoutCallback;
    Subscription _logoutEvent;
};

}  // namespace Helvanta::DataPoints::Aliasing
