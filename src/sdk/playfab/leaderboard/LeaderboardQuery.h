#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/async/Task.h"
#include "sdk/playfab/leaderboard/LeaderboardModel.h"
#include "sdk/playfab/leaderboard/PlayFabLeaderboardSDKFacade.h"

namespace Helvanta::PlayFabLeaderboard {

using LeaderboardRows = std::vector<LeaderboardEntry>;

// The ExecuteFunction call that all the boards' cloud functions share: the rows come back packed (Base64 of gzipped
// JSON, an array of objects).
namespace CloudFunctions {
struct Outcome {
    bool succeeded = false;
    // The function's answer (JSON text, empty when it gave none), or the service's refusal.
    std::string functionResult;
    ::PlayFab::PlayFabError error;
};
// Sends the call for the logged-in player's entity. Fails with what the client throws while issuing it.
Task<Outcome> Execute(std::string functionName, Json argument);
// The objects of a packed answer, each handed to `take` in order. A fault stops the walk and is logged to the engine's
// console with its stack; what was taken stays.
void ReadRows(const std::string& functionResult, const std::function<void(const Json&)>& take);
}  // namespace CloudFunctions

// One cached read of one statistic: the top of a board (no Id), the rows around a player, or a character board. It
// keeps the rows of its last fetch until they go stale; a fetch refills the same list, so a holder sees the new rows.
class LeaderboardQuery : public Object {
    REFLECTED(LeaderboardQuery);

    struct Options {
        std::shared_ptr<LeaderboardRequestSettings> requestSettings;
        std::shared_ptr<LeaderboardsCacheSettings> cacheSettings;
        std::shared_ptr<PlayFabLeaderboardSDKFacade> facade;
        std::string catalogVersion;
        std::string leaderboardName;
        std::optional<std::string> id;
        std::optional<std::string> characterName;
        int startPosition = 0;
        int maxResultsCount = 0;
        std::optional<std::string> countryCode;
        bool mixedQuery = false;
        bool isTournamentGroup = false;
        int tournamentGroupMaximum = 0;
    };
    explicit LeaderboardQuery(Options options);

    const std::shared_ptr<LeaderboardRows>& Data() const { return _data; }
    const std::optional<std::string>& Id() const { return _id; }
    const std::optional<std::string>& CharacterName() const { return _characterName; }
    const std::string& CharacterId() const { return _characterId; }
    int StartPosition() const { return _startPosition; }
    int MaxResultsCount() const { return _maxResultsCount; }
    const std::string& LeaderboardName() const { return _leaderboardName; }
    const std::string& CatalogVersion() const { return _catalogVersion; }
    const std::optional<std::string>& CountryCode() const { return _countryCode; }
    bool MixedQuery() const { return _mixedQuery; }
    bool IsTournamentGroup() const { return _isTournamentGroup; }
    int TournamentGroupMaximum() const { return _tournamentGroupMaximum; }
    DateTime NextQueryTime() const { return _nextQueryTime; }
    const std::optional<std::vector<::PlayFab::CharacterResult>>& CachedCharacters() const { return _cachedCharacters; }
    bool IsCharacterBoard() const { return _characterName && !_characterName->empty(); }

    // The cached rows may be used as they are.
    bool IsQueryValid() const;
    // Refills Data; fails when the client facade's read fails.
    Task<bool> FetchQuery(bool useCloudScriptToGetStatistics);
    // Writes the value into the cached rows of the query's own player (and character); sends nothing.
    Task<bool> UpdateCachedStatistic(int value, bool useAzure);
    Task<std::optional<std::string>> GetCharacterIdByName(std::string characterName);
    // Grants the character first when the player has none of that name.
    Task<std::optional<std::string>> EnsureCharacterExist(std::string characterName);

    Task<std::optional<std::vector<::PlayFab::PlayerLeaderboardEntry>>> GetLeaderboard(
        bool useCloudScriptToGetStatistics, std::string statisticName, int startPosition, int maxResultsCount,
        std::optional<std::string> countryCode, bool mixedQuery,
        std::optional<std::map<std::string, std::string>> customTags, std::optional<int> version);
    // Never none; empty when the service refused.
    Task<std::vector<::PlayFab::PlayerLeaderboardEntry>> GetPlayerLeaderboardWithAzure(
        std::optional<std::string> playerId, std::string statisticName, int startPosition, int maxResultsCount,
        std::optional<std::string> countryCode, bool mixedQuery,
        std::optional<std::map<std::string, std::string>> customTags, std::optional<int> version,
        bool isTournamentGroup);
    Task<std::vector<CharacterStatisticDBRecord>> GetCharacterLeaderboardWithAzure(
        std::optional<std::string> playerId, std::string statisticName, std::optional<std::string> characterName,
        std::optional<std::string> countryCode, std::optional<std::map<std::string, std::string>> customTags,
        std::optional<int> version);

private:
    std::shared_ptr<LeaderboardRows> _data = std::make_shared<LeaderboardRows>();
    std::optional<std::string> _id;
    std::optional<std::string> _characterName;
    std::string _characterId;
    int _startPosition = 0;
    int _maxResultsCount = 0;
    std::string _leaderboardName;
    std::string _catalogVersion;
    std::optional<std::string> _countryCode;
    bool _mixedQuery = false;
    bool _isTournamentGroup = false;
    int _tournamentGroupMaximum = 0;
    std::shared_ptr<PlayFabLeaderboardSDKFacade> _facade;
    DateTime _nextQueryTime = DateTime(1979, 1, 1);
    std::shared_ptr<LeaderboardsCacheSettings> _cacheSettings;
    std::shared_ptr<LeaderboardRequestSettings> _requestSettings;
    std::optional<std::vector<::PlayFab::CharacterResult>> _cachedCharacters;
};

}  // namespace Helvanta::PlayFabLeaderboard
