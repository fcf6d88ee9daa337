#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/async/Task.h"
#include "platform/playfab/PlayFabModels.h"

// The account service's statistics and boards as awaitable operations, one request each. An error of the service never
// fails an operation: it gives none (reads) or false (updates), is written to the SDK log and kept as LastError until
// the next answer of this facade.
namespace Helvanta::PlayFabLeaderboard {

using CustomTags = std::map<std::string, std::string>;

class PlayFabLeaderboardSDKFacade {
public:
    virtual ~PlayFabLeaderboardSDKFacade() = default;

    // The error of the last answer, or none when it was a success.
    const std::optional<::PlayFab::PlayFabError>& LastError() const { return *_lastError; }

    // The player's own value on the board: 0 when the player has none there, or the read failed.
    virtual Task<int> GetLeaderboardStatistic(std::string playFabId, std::string statisticName);
    virtual Task<std::optional<std::vector<::PlayFab::CharacterLeaderboardEntry>>> GetCharacterLeaderboard(
        std::string statisticName, int startPosition, int maxResultsCount);
    // The board from startPosition (0 is the first).
    virtual Task<std::optional<::PlayFab::GetLeaderboardResult>> GetLeaderboard(std::string statisticName,
                                                                                int startPosition, int maxResultsCount,
                                                                                CustomTags customTags = {},
                                                                                std::optional<int> version = {});
    // The rows around that player.
    virtual Task<std::optional<::PlayFab::GetLeaderboardResult>> GetLeaderboardAroundPlayer(
        std::string playFabId, std::string statisticName, int maxResultsCount, CustomTags customTags = {},
        std::optional<int> version = {});
    virtual Task<std::optional<std::vector<::PlayFab::CharacterLeaderboardEntry>>> GetLeaderboardAroundCharacter(
        std::string characterId, std::string statisticName, int maxResultsCount);
    // The rows of the player's own characters.
    virtual Task<std::optional<std::vector<::PlayFab::CharacterLeaderboardEntry>>> GetLeaderboardForUserCharacters(
        std::string statisticName);
    virtual Task<bool> UpdatePlayerStatistics(std::string statisticName, int value, CustomTags customTags = {});
    // One request for all of them, in their order.
    virtual Task<bool> UpdatePlayerStatisticsList(std::vector<::PlayFab::StatisticUpdate> statistics,
                                                  CustomTags customTags = {});

    virtual Task<bool> UpdateCharacterStatistics(std::string characterId, std::string statisticName, int value,
                                                 CustomTags customTags = {});
    virtual Task<bool> UpdateCharacterStatisticsList(std::string characterId, std::map<std::string, int> statistics,
                                                     CustomTags customTags = {});
    virtual Task<std::optional<std::vector<::PlayFab::CharacterResult>>> GetAllUsersCharacters(std::string playFabId);
    // The new character's id, or none.
    virtual Task<std::optional<std::string>> GrantCharacterToUser(std::string catalogVersion, std::string characterName,
                                                                  std::string itemId, CustomTags customTags = {});

private:
    // Shared with the calls in flight, which may answer after the facade is gone.
    std::shared_ptr<std::optional<::PlayFab::PlayFabError>> _lastError =
        std::make_shared<std::optional<::PlayFab::PlayFabError>>();
};

}  // namespace Helvanta::PlayFabLeaderboard
