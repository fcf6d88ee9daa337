#pragma once

#include <optional>
#include <vector>

#include "platform/playfab/PlayFabModels.h"
#include "sdk/core/config/ConfigNode.h"

namespace Helvanta::PlayFab {

// One way of logging in: its key (also the controller's name), the class that does it, and what the class makes of
// "loginToAuthenticationService".
struct PlayFabLoginControllerDefinition {
    REFLECTED_RECORD(PlayFabLoginControllerDefinition);

    std::string key;
    std::string type;
    bool loginToAuthenticationService = true;
};

// What the account service sends back with every login.
struct CombinedInfoRequestParams {
    REFLECTED_RECORD(CombinedInfoRequestParams);

    ::PlayFab::GetPlayerCombinedInfoRequestParams ToRequest() const;

    bool GetUserAccountInfo = false;
    bool GetUserData = false;
    std::vector<std::string> UserDataKeys;
    bool GetPlayerProfile = false;
};

// How the player logs in: the anonymous controller that always works, the further ones in priority order, and the
// default one that the game links after its login.
struct PlayFabLoginConfigNode : ConfigNode {
    REFLECTED(PlayFabLoginConfigNode);
    static constexpr std::string_view Key = "playFabAuth";

    std::optional<CombinedInfoRequestParams> loginCombinedInfoRequestParam;
    std::optional<PlayFabLoginControllerDefinition> anonymousLoginControllerDefinition =
        PlayFabLoginControllerDefinition{"DeviceId", "Helvanta.PlayFab.DeviceIdPlayFabLoginController", true};
    std::string defaultLoginControllerKey;
    std::optional<std::vector<PlayFabLoginControllerDefinition>> loginControllersDefinitions;
    bool forceGamePlayerId = false;
    bool convertGamePlayerIdToTeamPlayerId = false;
    bool isGoogleAccountLinkingSupported = false;
    bool unlinkGoogleAccountIfNotSupported = false;
};

// The client's own settings: which game this is to the account service.
struct PlayFabClientConfigNode : ConfigNode {
    REFLECTED(PlayFabClientConfigNode);
    static constexpr std::string_view Key = "playFabClient";

    std::string titleId;
    int timeoutSeconds = 10;
};

}  // namespace Helvanta::PlayFab
