#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"
#include "platform/playfab/PlayFabModels.h"
#include "sdk/playfab/leaderboard/PlayFabLeaderboardSDKFacade.h"

// The game's front to the account service's statistics and boards. It refuses unusable arguments at once, without a
// request, and hands everything else to its own facade, whose none (a failed read) or false (a refused update) it
// passes on.
class PlayFabLeaderboardSystem : public GameSystem {
    REFLECTED(PlayFabLeaderboardSystem);

    // The id of the reference row of GetPercentagePlaceInLeaderboard.
    static constexpr std::string_view LeaderboardDummyPlayFabId = "";

    // Blank name: no rows at once; none when the read failed.
    Task<std::optional<std::vector<PlayFab::CharacterLeaderboardEntry>>> GetCharacterLeaderboard(
        std::string leaderboardName, int startPosition, int maxResultsCount);
    // Blank character id or name: false at once.
    Task<bool> UpdateCharacterStatistics(std::string characterId, std::string leaderboardName, int value,
                                         Helvanta::PlayFabLeaderboard::CustomTags customTags = {});
    // Blank name or id: an empty board at once.
    Task<std::optional<PlayFab::GetLeaderboardResult>> GetLeaderboardAroundPlayer(std::string playFabId,
                                                                                  std::string leaderboardName,
                                                                                  int maxResultsCount);
    // Empty name, a start below 0 or a count below 1: an empty board at once.
    Task<std::optional<PlayFab::GetLeaderboardResult>> GetLeaderboard(
        std::string statisticName, int startPosition, int maxResultsCount,
        Helvanta::PlayFabLeaderboard::CustomTags customTags = {}, std::optional<int> version = {});
    // No statistics: false at once.
    Task<bool> UpdateStatistic(std::vector<PlayFab::StatisticUpdate> statisticsList,
                               Helvanta::PlayFabLeaderboard::CustomTags customTags = {});
    // The player's place as a share of the reference row's; 0 when either is missing.
    Task<float> GetPercentagePlaceInLeaderboard(std::string leaderboardName);

    Helvanta::PlayFabLeaderboard::PlayFabLeaderboardSDKFacade& Facade() { return _facade; }

private:
    Helvanta::PlayFabLeaderboard::PlayFabLeaderboardSDKFacade _facade;
};
