/*
 * Keeps a list of cached leaderboard queries and serves reads, local score changes and pushes from
 * it. A read finds or makes the query that fits its arguments and fetches when the cached rows are
 * no longer valid. A score change is written into the cached rows of the matching queries, and a
 * push later reads its values out of those rows, so the change has to come before the push. Pushes
 * go through cloud functions or, for player statistics, optionally through the client facade.
 * OnInitialize has to run first, because it makes the facade that queries and pushes use.
 */
#include "sdk/playfab/leaderboard/PlayFabLeaderboardService.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(Helvanta::PlayFabLeaderboard::PlayFabLeaderboardService) { type.Base<Helvanta::CoreService>(); }

namespace Helvanta::PlayFabLeaderboard {

namespace {

bool IsEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

// None becomes JSON null while an empty string stays "", so the receiver can tell a missing value
// from an empty one.
Json OrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(); }

// Puts the message first and the codes after the comma, leaving out a missing name or an HTTP code
// of 0. For function "F", message "Try later", error 7, name "Busy" and HTTP 503 the text is "F
// error: Try later,7 Busy HTTP 503"; without name and HTTP code it ends at the 7.
std::string FailureText(std::string_view function, const ::PlayFab::PlayFabError& error) {
    std::string details = fmt::format("{}", static_cast<int>(error.Error));
    if (!error.ErrorName.empty()) details += ' ' + error.ErrorName;
    if (error.HttpCode != 0) details += fmt::format(" HTTP {}", error.HttpCode);
    return fmt::format("{} error: {},{}", function, error.ErrorMessage, details);
}

}  // namespace

// Emptying the list also drops cached values that were not pushed yet. A query still held
// elsewhere lives on, but updates and pushes made through the service no longer reach it.
void PlayFabLeaderboardService::OnInitialize() {
    _queries.clear();
    _facade = std::make_shared<PlayFabLeaderboardSDKFacade>();
}

// The failure callback the service hands to its own pushes. They have already logged the refusal
// as an error by the time this runs.
void PlayFabLeaderboardService::OnFailure(const std::string& message) { EngineLog::Info(message); }

bool PlayFabLeaderboardService::StringsAreIdentical(const std::optional<std::string>& name1,
                                                    const std::optional<std::string>& name2) {
    // None and "" count as the same: none against "" is true, "" against "US" is false. Other
    // texts have to match exactly, including case.
    return name1 == name2 || (IsEmpty(name1) && IsEmpty(name2));
}

std::shared_ptr<LeaderboardQuery> PlayFabLeaderboardService::MakeQuery(const std::string& leaderboardName,
                                                                       const std::optional<std::string>& id,
                                                                       const std::optional<std::string>& characterName,
                                                                       int startPosition, int maxResultsCount,
                                                                       const std::optional<std::string>& countryCode,
                                                                       bool mixedQuery, bool isTournamentGroup,
                                                                       int tournamentGroupMaximum) {
    // The catalogue version is copied as it stands now, so a later change does not reach queries
    // already made. The facade is shared with them.
    auto query =
        std::make_shared<LeaderboardQuery>(LeaderboardQuery::Options{.requestSettings = _optionalSettings,
                                                                     .cacheSettings = _cacheSettings,
                                                                     .facade = _facade,
                                                                     .catalogVersion = _characterCatalogVersion,
                                                                     .leaderboardName = leaderboardName,
                                                                     .id = id,
                                                                     .characterName = characterName,
                                                                     .startPosition = startPosition,
                                                                     .maxResultsCount = maxResultsCount,
                                                                     .countryCode = countryCode,
                                                                     .mixedQuery = mixedQuery,
                                                                     .isTournamentGroup = isTournamentGroup,
                                                                     .tournamentGroupMaximum = tournamentGroupMaximum});
    // Being in the list is what lets later reads, updates and pushes find the query. The list
    // shares ownership, so a query outlives the caller that asked for it.
    _queries.push_back(query);
    return query;
}

// A start position or row count of -1 means "whichever". With queries cached at positions 0 and
// 100, a request for -1 gets the one added later, and a request for 50 makes a new one.
std::shared_ptr<LeaderboardQuery> PlayFabLeaderboardService::FindOrCreateQuery(
    const std::string& leaderboardName, const std::optional<std::string>& id,
    const std::optional<std::string>& characterName, int startPosition, int maxResultsCount,
    const std::optional<std::string>& countryCode, bool mixedQuery, bool isTournamentGroup,
    int tournamentGroupMaximum) {
    std::shared_ptr<LeaderboardQuery> found;
    // The last match wins; the group's size is not compared.
    for (const std::shared_ptr<LeaderboardQuery>& query : _queries) {
        // Id and country code are compared exactly, so none and "" are different keys here; the
        // character's name goes through the looser comparison.
        if (query->LeaderboardName() == leaderboardName && query->Id() == id &&
            StringsAreIdentical(query->CharacterName(), characterName) && query->CountryCode() == countryCode &&
            query->MixedQuery() == mixedQuery && query->IsTournamentGroup() == isTournamentGroup &&
            (startPosition == -1 || startPosition == query->StartPosition()) &&
            (maxResultsCount == -1 || maxResultsCount == query->MaxResultsCount()))
            found = query;
    }
    if (found) return found;
    // A -1 is handed on unchanged when nothing matched.
    return MakeQuery(leaderboardName, id, characterName, startPosition, maxResultsCount, countryCode, mixedQuery,
                     isTournamentGroup, tournamentGroupMaximum);
}

// Finds the queries that a changed score concerns. Start position, row count and the mixed flag
// are not compared, so windows of different size on the same board are found together; those
// arguments serve just for a newly made query.
std::vector<std::shared_ptr<LeaderboardQuery>> PlayFabLeaderboardService::FindListOrCreateQuery(
    const std::string& leaderboardName, const std::optional<std::string>& id,
    const std::optional<std::string>& characterName, int startPosition, int maxResultsCount,
    const std::optional<std::string>& countryCode, bool isTournamentGroup, int tournamentGroupMaximum) {
    const auto placeholder = [&] { return LeaderboardEntry(id.value_or(""), 0, "", characterName); };
    std::vector<std::shared_ptr<LeaderboardQuery>> found;
    for (const std::shared_ptr<LeaderboardQuery>& query : _queries) {
        if (query->LeaderboardName() == leaderboardName && query->IsTournamentGroup() == isTournamentGroup &&
            query->Id() == id && StringsAreIdentical(query->CharacterName(), characterName) &&
            StringsAreIdentical(query->CountryCode(), countryCode))
            found.push_back(query);
    }
    // Lists that already have rows are left as they are. The row goes into the query's shared
    // list, so whoever holds that list sees it too.
    for (const std::shared_ptr<LeaderboardQuery>& query : found)
        if (query->Data()->empty()) query->Data()->push_back(placeholder());
    if (found.empty()) {
        found.push_back(MakeQuery(leaderboardName, id, characterName, startPosition, maxResultsCount, countryCode,
                                  false, isTournamentGroup, tournamentGroupMaximum));
        found.back()->Data()->push_back(placeholder());
    }
    return found;
}

// Collects the queries whose cached rows contain the player, paired with the value found there.
// Two windows on the same board give two entries; they are not merged by name.
QueryValues PlayFabLeaderboardService::FindPlayerQueriesForId(const std::string& playerId,
                                                              const std::optional<std::string>& countryCode,
                                                              bool isTournament) const {
    QueryValues values;
    for (const std::shared_ptr<LeaderboardQuery>& query : _queries) {
        // Comparing an absent Id with a text gives "not equal", so top-of-board queries drop out
        // here, as do character boards.
        if (query->Id() != playerId || !IsEmpty(query->CharacterName()) ||
            !StringsAreIdentical(query->CountryCode(), countryCode) || query->IsTournamentGroup() != isTournament)
            continue;
        // A query around the player may hold neighbours too, so the row is looked up by id and not
        // taken from the front. Without such a row there is no value to push, and the query is
        // left out.
        const auto row = std::ranges::find(*query->Data(), playerId, &LeaderboardEntry::Id);
        if (row != query->Data()->end()) values.emplace_back(query, row->Value());
    }
    return values;
}

// Country code and tournament flag are not compared, so the result can mix boards of several
// countries.
std::vector<std::shared_ptr<LeaderboardQuery>> PlayFabLeaderboardService::FindAllCharacterQueriesForForPlayer(
    const std::string& id, const std::optional<std::string>& characterName) const {
    std::vector<std::shared_ptr<LeaderboardQuery>> found;
    for (const std::shared_ptr<LeaderboardQuery>& query : _queries)
        if (query->Id() == id && StringsAreIdentical(query->CharacterName(), characterName)) found.push_back(query);
    return found;
}

// The arguments are taken by value because this is a coroutine: references to a caller's
// temporaries could be gone after the wait.
Task<std::shared_ptr<const LeaderboardRows>> PlayFabLeaderboardService::GetLeaderboardData(
    std::string leaderboardName, std::optional<std::string> id, std::optional<std::string> characterName,
    int startPosition, int maxResultsCount, std::optional<std::string> countryCode, bool mixedQuery,
    bool isTournamentGroup, int tournamentGroupMaximum) {
    const std::shared_ptr<LeaderboardQuery> query =
        FindOrCreateQuery(leaderboardName, id, characterName, startPosition, maxResultsCount, countryCode, mixedQuery,
                          isTournamentGroup, tournamentGroupMaximum);
    // Leaves before the shift below, so positions are raised once per fetch. A row fetched at
    // position 0 becomes 1 and is still 1 when a later call gets it from the cache.
    if (query->IsQueryValid()) co_return query->Data();
    co_await query->FetchQuery(_useCloudScriptToGetStatistics);
    // Players count their places from 1.
    for (LeaderboardEntry& row : *query->Data()) row.SetPosition(row.Position() + 1);
    co_return query->Data();
}

// Changes cached rows only and leaves the sending to the push methods. The caller is not told when
// the changes are done.
void PlayFabLeaderboardService::UpdateLeaderboardStatistic(std::string leaderboardName, std::optional<std::string> id,
                                                           std::optional<std::string> characterName, int value,
                                                           std::optional<std::string> countryCode,
                                                           bool isTournamentGroup, int tournamentGroupMaximum) {
    // The two -1 values matter just when no query matches and one has to be made.
    UpdateEach(FindListOrCreateQuery(leaderboardName, id, characterName, -1, -1, countryCode, isTournamentGroup,
                                     tournamentGroupMaximum),
               value, _useCloudScriptToPushStatistics)
        .Forget();
}

// Takes the list by value, so the shared pointers keep the queries alive across the waits even if
// OnInitialize empties the cache meanwhile.
Task<> PlayFabLeaderboardService::UpdateEach(std::vector<std::shared_ptr<LeaderboardQuery>> queries, int value,
                                             bool useAzure) {
    for (const std::shared_ptr<LeaderboardQuery>& query : queries)
        co_await query->UpdateCachedStatistic(value, useAzure);
}

void PlayFabLeaderboardService::PushStatistics(std::string id, std::optional<std::string> countryCode,
                                               std::string avatarUrl, std::string displayName,
                                               OnPlayerStatisticsUpdated onPlayerStatisticsUpdated) {
    PushEach(std::move(id), std::move(countryCode), std::move(avatarUrl), std::move(displayName),
             std::move(onPlayerStatisticsUpdated))
        .Forget();
}

// The by-value parameters live in the coroutine's frame, which PushStatistics relies on, since it
// returns without waiting.
Task<> PlayFabLeaderboardService::PushEach(std::string id, std::optional<std::string> countryCode,
                                           std::string avatarUrl, std::string displayName,
                                           OnPlayerStatisticsUpdated onPlayerStatisticsUpdated) {
    // Ordinary boards go first, then tournament groups. The second search runs after the first
    // pass has ended, so it sees the cache as it is by then.
    for (const bool isTournament : {false, true}) {
        // Each query pushes its own statistic in a request of its own.
        for (const auto& [query, value] : FindPlayerQueriesForId(id, countryCode, isTournament)) {
            std::map<std::string, int> statistics{{query->LeaderboardName(), value}};
            if (_useCloudScriptToPushStatistics) {
                // Not awaited, so several requests can be under way together and finish in any
                // order. Each gets its own copy of the callback, which runs once for every push
                // that succeeds.
                PushPlayerStatisticsWithAzure(std::move(statistics), id, onPlayerStatisticsUpdated, &OnFailure,
                                              countryCode, avatarUrl, displayName, isTournament,
                                              query->TournamentGroupMaximum())
                    .Forget();
            } else {
                // Awaited, so on this path the next request starts after the answer to this one.
                co_await _facade->UpdatePlayerStatisticsList(
                    {{.StatisticName = query->LeaderboardName(), .Value = value}});
            }
        }
    }
}

// Gathers the character's boards into a single request, where PushEach sends one per query.
void PlayFabLeaderboardService::PushCharacterListStatistics(std::string id, std::optional<std::string> countryCode,
                                                            std::string avatarUrl, std::string displayName,
                                                            std::optional<std::string> characterName,
                                                            OnCharacterStatisticsUpdated onCharacterStatisticsUpdated) {
    std::map<std::string, int> statistics;
    // The first query with rows decides a board's value, taken from its front row. If two queries
    // for "score" have 10 and 12 in front, in that order, 10 is sent; if the first were empty, 12
    // would be.
    for (const std::shared_ptr<LeaderboardQuery>& query : FindAllCharacterQueriesForForPlayer(id, characterName))
        if (!statistics.contains(query->LeaderboardName()) && !query->Data()->empty())
            statistics.emplace(query->LeaderboardName(), query->Data()->front().Value());
    // With nothing cached there is no request, and neither callback runs.
    if (statistics.empty()) return;
    PushCharacterStatisticsWithAzure(std::move(statistics), std::move(characterName), std::move(id),
                                     std::move(onCharacterStatisticsUpdated), &OnFailure, std::move(countryCode),
                                     std::move(avatarUrl), std::move(displayName))
        .Forget();
}

// A refusal goes to the failure callback and an accepted push to the success callback. If Execute
// itself throws, neither runs and the exception ends up in the returned task.
Task<> PlayFabLeaderboardService::PushPlayerStatisticsWithAzure(
    std::map<std::string, int> playerStatistics, std::string playerId, OnPlayerStatisticsUpdated functionSuccessResult,
    FunctionFailure functionFailureResult, std::optional<std::string> countryCode, std::string avatarUrl,
    std::string displayName, bool isTournamentGroup, int tournamentMaximumSize) {
    // Pairs that start with a text make this a JSON object, and the map inside becomes one as
    // well: {"score": 10}. Version and aggregation method travel as names, not numbers. The
    // settings are dereferenced unchecked, so they must be set before a push.
    const Json argument = {{"StatisticsList", playerStatistics},
                           {"PlayFabId", playerId},
                           {"CountryCode", OrNull(countryCode)},
                           {"AvatarUrl", avatarUrl},
                           {"DisplayName", displayName},
                           {"ServerVersion", NameOf(ServerVersion)},
                           {"AggregationMethod", NameOf(_optionalSettings->AggregationMethod)},
                           {"TournamentGroupSize", tournamentMaximumSize},
                           {"IsTournamentGroup", isTournamentGroup}};
    const CloudFunctions::Outcome outcome = co_await CloudFunctions::Execute("UpdatePlayerStatistics", argument);
    if (!outcome.succeeded) {
        EngineLog::Error("Failure push statistic " + outcome.error.ErrorMessage);
        // Either callback may be empty, and calling an empty std::function would throw.
        if (functionFailureResult) functionFailureResult(FailureText("PushPlayerStatisticsWithAzure", outcome.error));
        co_return;
    }
    std::vector<int> values;
    std::vector<int> positions;
    // A push can succeed without an answer; the success callback then gets two empty lists.
    if (!outcome.functionResult.empty()) {
        // The exception thrown for a bad row does not leave ReadRows, which logs it and stops. If
        // the second of three rows lacks "position", the first is still reported and the push
        // still counts as a success.
        CloudFunctions::ReadRows(outcome.functionResult, [&](const Json& row) {
            const auto number = [&](const char* name) {
                const auto found = row.find(name);
                // Only whole numbers pass: 10 is accepted, while 10.5 and "10" are treated like a
                // missing field.
                if (found == row.end() || !found->is_number_integer())
                    throw std::invalid_argument(std::string("A pushed row has no \"") + name + "\".");
                return found->get<int>();
            };
            positions.push_back(number("position"));
            values.push_back(number("stat_value"));
        });
    }
    EngineLog::Info("Success push statistic");
    // Values come first and positions second, the reverse of the order in which they are read
    // above.
    if (functionSuccessResult) functionSuccessResult(values, positions);
}

// Follows the same course as the player push, but the answer's rows are not read and the success
// callback gets no arguments.
Task<> PlayFabLeaderboardService::PushCharacterStatisticsWithAzure(
    std::map<std::string, int> characterUpdates, std::optional<std::string> characterName, std::string playerId,
    OnCharacterStatisticsUpdated functionSuccessResult, FunctionFailure functionFailureResult,
    std::optional<std::string> countryCode, std::string avatarUrl, std::string displayName) {
    // An absent character name is sent as null, not left out, so the object has the same keys in
    // every call.
    const Json argument = {{"StatisticsList", characterUpdates},
                           {"CharacterName", OrNull(characterName)},
                           {"PlayFabId", playerId},
                           {"CountryCode", OrNull(countryCode)},
                           {"AvatarUrl", avatarUrl},
                           {"DisplayName", displayName},
                           {"ServerVersion", NameOf(ServerVersion)},
                           {"AggregationMethod", NameOf(_optionalSettings->AggregationMethod)}};
    const CloudFunctions::Outcome outcome = co_await CloudFunctions::Execute("UpdateCharacterStatistics", argument);
    if (!outcome.succeeded) {
        EngineLog::Error("Failure push character statistic " + outcome.error.ErrorMessage);
        if (functionFailureResult)
            functionFailureResult(FailureText("PushCharacterStatisticsWithAzure", outcome.error));
        // Ends here so that a refused push does not also reach the success callback.
        co_return;
    }
    EngineLog::Info("Success push character statistic");
    if (functionSuccessResult) functionSuccessResult();
}

}  // namespace Helvanta::PlayFabLeaderboard
