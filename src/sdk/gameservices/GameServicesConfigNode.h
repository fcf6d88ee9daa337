#pragma once

#include <optional>
#include <vector>

#include "sdk/core/config/ConfigNode.h"

namespace Helvanta::GameServices {

// A board or an achievement: the game's name for it and the platform's id.
struct GameServicesDataContainer {
    REFLECTED_RECORD(GameServicesDataContainer);

    std::string Name;
    std::string Id;
};

// What the game-services services of every platform share.
struct GameServicesConfigNode : ConfigNode {
    REFLECTED(GameServicesConfigNode);
    static constexpr std::string_view Key = "GameServices";

    // When false, the service signs in by itself as it starts.
    bool manualAuthentication = false;
    // Set from the store's data; not read while the game runs.
    std::string applicationId;
    std::string webClientId;
    std::optional<std::vector<GameServicesDataContainer>> androidLeaderboards;
    std::optional<std::vector<GameServicesDataContainer>> androidAchievements;
    std::optional<std::vector<GameServicesDataContainer>> iosLeaderboards;
    std::optional<std::vector<GameServicesDataContainer>> iosAchievements;
};

}  // namespace Helvanta::GameServices
