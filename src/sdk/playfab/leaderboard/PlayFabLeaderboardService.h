/*
 * Declares the boards' service as an interface for callers and a class that implements it. The
 * class keeps a list of shared query objects; its lookups take a board's parameters and hand back
 * queries, and values are read, updated and pushed in terms of those queries. Reads give the
 * caller a task, whereas pushes return nothing and report through a callback. Two independent
 * switches say whether pushes and reads use cloud script. The settings objects are handed out by
 * reference, so a change made by one caller is seen by the others.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/services/CoreService.h"
#include "sdk/playfab/leaderboard/LeaderboardQuery.h"

namespace Helvanta::PlayFabLeaderboard {

using OnPlayerStatisticsUpdated =
    std::function<void(const std::vector<int>& values, const std::vector<int>& positions)>;
using OnCharacterStatisticsUpdated = std::function<void()>;
using FunctionFailure = std::function<void(const std::string&)>;
using QueryValues = std::vector<std::pair<std::shared_ptr<LeaderboardQuery>, int>>;

// The SDK's boards: cached reads of them, and pushes of the values cached for a player or a character.
class IPlayFabLeaderboardService : public virtual ICoreService {
public:
    // There is no setter: a caller changes the settings in place through this reference.
    virtual LeaderboardsCacheSettings& CacheSettings() = 0;
    // The class below returns a reference to its own string, so the next
    // SetCharacterCatalogVersion changes what a held reference shows. Copy it to keep the earlier
    // version.
    virtual const std::string& CharacterCatalogVersion() const = 0;
    virtual void SetCharacterCatalogVersion(std::string version) = 0;
    virtual LeaderboardRequestSettings& OptionalSettings() = 0;
    // Pushing and getting are switched apart, so one may go through cloud script while the other
    // does not.
    virtual bool UseCloudScriptToPushStatistics() const = 0;
    virtual void SetUseCloudScriptToPushStatistics(bool value) = 0;
    virtual bool UseCloudScriptToGetStatistics() const = 0;
    virtual void SetUseCloudScriptToGetStatistics(bool value) = 0;

    // The rows of the board, cached; positions count from 1. The list is the query's own, refilled by its next fetch.
    virtual Task<std::shared_ptr<const LeaderboardRows>> GetLeaderboardData(
        std::string leaderboardName, std::optional<std::string> id, std::optional<std::string> characterName,
        int startPosition, int maxResultsCount, std::optional<std::string> countryCode, bool mixedQuery,
        bool isTournamentGroup, int tournamentGroupMaximum) = 0;
    // Writes a value into the cache only; it reaches the service with the next push.
    virtual void UpdateLeaderboardStatistic(std::string leaderboardName, std::optional<std::string> id,
                                            std::optional<std::string> characterName, int value,
                                            std::optional<std::string> countryCode, bool isTournamentGroup,
                                            int tournamentGroupMaximum) = 0;
    // Returns no task, so a caller cannot await the push and learns of its result only through the
    // callback, which receives the values and positions as two separate lists. There is no
    // parameter for a failure.
    virtual void PushStatistics(std::string id, std::optional<std::string> countryCode, std::string avatarUrl,
                                std::string displayName, OnPlayerStatisticsUpdated onPlayerStatisticsUpdated) = 0;
    // Differs from PushStatistics in the optional character name and in its callback, which
    // carries no values or positions. A caller that needs them has to read the board.
    virtual void PushCharacterListStatistics(std::string id, std::optional<std::string> countryCode,
                                             std::string avatarUrl, std::string displayName,
                                             std::optional<std::string> characterName,
                                             OnCharacterStatisticsUpdated onCharacterStatisticsUpdated) = 0;
};

// The interface inherits ICoreService virtually, which lets it be combined with another virtual
// heir of that base without a second copy of it. Removing the virtual there could make calls to
// the base ambiguous here.
class PlayFabLeaderboardService : public CoreService, public IPlayFabLeaderboardService {
    REFLECTED(PlayFabLeaderboardService);

    // Sent as ServerVersion with every cloud function of the boards.
    static inline AzureServerVersion ServerVersion = AzureServerVersion::Stable;

    // The pointer is filled by its member initialiser, so this works before OnInitialize too.
    // Resetting the pointer would break it, as nothing here checks for null.
    LeaderboardsCacheSettings& CacheSettings() override { return *_cacheSettings; }
    const std::string& CharacterCatalogVersion() const override { return _characterCatalogVersion; }
    // Taken by value and then moved, so a temporary string is handed over without a copy.
    void SetCharacterCatalogVersion(std::string version) override { _characterCatalogVersion = std::move(version); }
    LeaderboardRequestSettings& OptionalSettings() override { return *_optionalSettings; }
    bool UseCloudScriptToPushStatistics() const override { return _useCloudScriptToPushStatistics; }
    void SetUseCloudScriptToPushStatistics(bool value) override { _useCloudScriptToPushStatistics = value; }
    bool UseCloudScriptToGetStatistics() const override { return _useCloudScriptToGetStatistics; }
    void SetUseCloudScriptToGetStatistics(bool value) override { _useCloudScriptToGetStatistics = value; }

    // The strings are taken by value because a task may finish after the caller's own strings are
    // gone. Keep them so when changing the signature.
    Task<std::shared_ptr<const LeaderboardRows>> GetLeaderboardData(
        std::string leaderboardName, std::optional<std::string> id, std::optional<std::string> characterName,
        int startPosition, int maxResultsCount, std::optional<std::string> countryCode, bool mixedQuery,
        bool isTournamentGroup, int tournamentGroupMaximum) override;
    // Takes no start position, row count or mixedQuery, unlike GetLeaderboardData, so the value
    // belongs to a board and its owner and not to one page of rows.
    void UpdateLeaderboardStatistic(std::string leaderboardName, std::optional<std::string> id,
                                    std::optional<std::string> characterName, int value,
                                    std::optional<std::string> countryCode, bool isTournamentGroup,
                                    int tournamentGroupMaximum) override;
    void PushStatistics(std::string id, std::optional<std::string> countryCode, std::string avatarUrl,
                        std::string displayName, OnPlayerStatisticsUpdated onPlayerStatisticsUpdated) override;
    void PushCharacterListStatistics(std::string id, std::optional<std::string> countryCode, std::string avatarUrl,
                                     std::string displayName, std::optional<std::string> characterName,
                                     OnCharacterStatisticsUpdated onCharacterStatisticsUpdated) override;

    // Null until a facade is assigned, since the member starts empty. The caller shares ownership
    // of what it gets.
    std::shared_ptr<PlayFabLeaderboardSDKFacade> GetPlayFabLeaderboardSDKFacade() const { return _facade; }
    // This is the live list and not a copy: a query added during a loop over it may invalidate the
    // iterators. Copied shared pointers stay valid.
    const std::vector<std::shared_ptr<LeaderboardQuery>>& TheLeaderboardQueries() const { return _queries; }

    // The map holds one value for each key, so a statistic cannot occur twice in one push, and it
    // is walked in key order, not in the order of insertion. Unlike PushStatistics, this returns
    // an awaitable task and takes a failure callback.
    virtual Task<> PushPlayerStatisticsWithAzure(std::map<std::string, int> playerStatistics, std::string playerId,
                                                 OnPlayerStatisticsUpdated functionSuccessResult,
                                                 FunctionFailure functionFailureResult,
                                                 std::optional<std::string> countryCode, std::string avatarUrl,
                                                 std::string displayName, bool isTournamentGroup,
                                                 int tournamentMaximumSize);
    // The character counterpart of the push above: it adds an optional character name and takes no
    // tournament parameters.
    virtual Task<> PushCharacterStatisticsWithAzure(std::map<std::string, int> characterUpdates,
                                                    std::optional<std::string> characterName, std::string playerId,
                                                    OnCharacterStatisticsUpdated functionSuccessResult,
                                                    FunctionFailure functionFailureResult,
                                                    std::optional<std::string> countryCode, std::string avatarUrl,
                                                    std::string displayName);

    // The lookups, open for the tester's foldout and for tests.
    std::shared_ptr<LeaderboardQuery> FindOrCreateQuery(const std::string& leaderboardName,
                                                        const std::optional<std::string>& id,
                                                        const std::optional<std::string>& characterName,
                                                        int startPosition, int maxResultsCount,
                                                        const std::optional<std::string>& countryCode, bool mixedQuery,
                                                        bool isTournamentGroup, int tournamentGroupMaximum);
    // Gives a list where FindOrCreateQuery gives a single query, and takes no mixedQuery, so a
    // caller cannot choose by that flag here.
    std::vector<std::shared_ptr<LeaderboardQuery>> FindListOrCreateQuery(
        const std::string& leaderboardName, const std::optional<std::string>& id,
        const std::optional<std::string>& characterName, int startPosition, int maxResultsCount,
        const std::optional<std::string>& countryCode, bool isTournamentGroup, int tournamentGroupMaximum);
    // The value each player-board query caches for that player, in the order the queries were made.
    QueryValues FindPlayerQueriesForId(const std::string& playerId, const std::optional<std::string>& countryCode,
                                       bool isTournament) const;
    // Being const, it cannot add to _queries, unlike the two lookups above that may create a
    // query.
    std::vector<std::shared_ptr<LeaderboardQuery>> FindAllCharacterQueriesForForPlayer(
        const std::string& id, const std::optional<std::string>& characterName) const;
    // Equal, or both empty or absent.
    static bool StringsAreIdentical(const std::optional<std::string>& name1, const std::optional<std::string>& name2);

protected:
    void OnInitialize() override;
    // Nothing is released here, so the queries, settings, switches and facade outlast
    // deinitialisation. Code that initialises the service again must expect to find them filled.
    void OnDeinitialize() override {}

private:
    // Static and of the same signature as FunctionFailure, so it can be passed as a failure
    // callback without capturing the service.
    static void OnFailure(const std::string& message);
    // Takes the same nine parameters in the same order as FindOrCreateQuery, so a lookup can pass
    // its arguments straight on. Several neighbours share a type, so a swapped pair would still
    // compile.
    std::shared_ptr<LeaderboardQuery> MakeQuery(const std::string& leaderboardName,
                                                const std::optional<std::string>& id,
                                                const std::optional<std::string>& characterName, int startPosition,
                                                int maxResultsCount, const std::optional<std::string>& countryCode,
                                                bool mixedQuery, bool isTournamentGroup, int tournamentGroupMaximum);
    // The list is taken by value: the task has its own owners of the queries, which stay alive and
    // in place even if _queries grows while it is suspended.
    Task<> UpdateEach(std::vector<std::shared_ptr<LeaderboardQuery>> queries, int value, bool useAzure);
    // Takes the same arguments as PushStatistics but returns a task, which the public method's
    // void result cannot offer.
    Task<> PushEach(std::string id, std::optional<std::string> countryCode, std::string avatarUrl,
                    std::string displayName, OnPlayerStatisticsUpdated onPlayerStatisticsUpdated);

    // Made together with the service, so CacheSettings() has an object to refer to from
    // construction on.
    std::shared_ptr<LeaderboardsCacheSettings> _cacheSettings = std::make_shared<LeaderboardsCacheSettings>();
    // Empty until SetCharacterCatalogVersion is called.
    std::string _characterCatalogVersion;
    std::shared_ptr<LeaderboardRequestSettings> _optionalSettings = std::make_shared<LeaderboardRequestSettings>();
    // Both switches start off, so cloud script has to be chosen explicitly for each direction.
    bool _useCloudScriptToPushStatistics = false;
    bool _useCloudScriptToGetStatistics = false;
    // The order matters: FindPlayerQueriesForId promises its values in the order the queries were
    // made. With a query for board A made before one for board B, A's value comes first, so new
    // queries belong at the end and the list must not be sorted.
    std::vector<std::shared_ptr<LeaderboardQuery>> _queries;
    std::shared_ptr<PlayFabLeaderboardSDKFacade> _facade;
};

}  // namespace Helvanta::PlayFabLeaderboard
