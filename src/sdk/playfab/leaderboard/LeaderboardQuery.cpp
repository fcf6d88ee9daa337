/*
 * Reads one leaderboard into a list of cached rows. FetchQuery picks the source: a player board
 * comes through the facade or a cloud function, a character board through a cloud function alone.
 * The cloud path runs from CloudFunctions::Execute through ReadBoard to ReadRows, which unpacks
 * the answer and hands its rows to a reader function. IsQueryValid tells from the deadline set by
 * the last fetch whether the rows can still be used, and UpdateCachedStatistic changes the
 * player's own value in them without a new read.
 */
#include "sdk/playfab/leaderboard/LeaderboardQuery.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "platform/playfab/PlayFabClient.h"
#include "sdk/core/log/Log.h"
#include "sdk/playfab/leaderboard/PlayFabLeaderboardService.h"

DESCRIBE(Helvanta::PlayFabLeaderboard::LeaderboardQuery) { type.Base<Object>(); }

namespace Helvanta::PlayFabLeaderboard {

using ::PlayFab::PlayerLeaderboardEntry;
using CustomTagsOrNone = std::optional<std::map<std::string, std::string>>;

namespace {

bool IsEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

// An absent value becomes JSON null, so its key is still sent in the function's argument instead
// of being left out.
Json OrNull(const CustomTagsOrNone& tags) { return tags ? Json(*tags) : Json(); }
Json OrNull(const std::optional<int>& value) { return value ? Json(*value) : Json(); }
Json OrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(); }

// The members that a row must carry; a missing one stops the reading there.
const Json& Member(const Json& row, const char* name) {
    // The result refers into the row itself, so it must not be used after the row is gone.
    const auto found = row.find(name);
    if (found == row.end()) throw std::invalid_argument(std::string("A row has no \"") + name + "\".");
    return *found;
}
// Strict, unlike Text: a missing member, 3.5 or "3" throws, and ReadRows then stops at that row.
int Number(const Json& row, const char* name) {
    const Json& value = Member(row, name);
    if (!value.is_number_integer()) throw std::invalid_argument(std::string("\"") + name + "\" is no integer.");
    return value.get<int>();
}
// Lenient: a member that is missing, null or not a string reads as empty text, so it never ends
// the reading.
std::string Text(const Json& row, const char* name) {
    const auto found = row.find(name);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A board read through a cloud function: its rows, each made by `read`, as far as they are whole; none when the
// service refused, which is logged.
template <class Row>
Task<std::vector<Row>> ReadBoard(std::string function, Json argument, std::string statisticName,
                                 Row (*read)(const Json&)) {
    // This is a coroutine, so the name and argument are taken by value: they live in its frame and
    // remain valid while the answer is awaited.
    const CloudFunctions::Outcome outcome = co_await CloudFunctions::Execute(function, argument);
    std::vector<Row> rows;
    if (!outcome.succeeded) {
        Log::Error(" GetLeaderboardWithAzure finished with error: " + outcome.error.ErrorMessage);
        co_return rows;
    }
    // An empty answer is taken as a board without rows and is not parsed. ReadRows calls the
    // lambda before it returns, so capturing the local list by reference is enough.
    if (!outcome.functionResult.empty())
        CloudFunctions::ReadRows(outcome.functionResult, [&](const Json& row) { rows.push_back(read(row)); });
    Log::Info("GetLeaderboardWithAzure " + statisticName + " finished with success");
    co_return rows;
}

PlayerLeaderboardEntry ReadPlayerRow(const Json& row) {
    const std::string displayName = Text(row, "display_name");
    // The profile object must be there, though its avatar may be missing. A row without a profile
    // throws and ends the reading.
    const Json& profile = Member(row, "profile");
    if (!profile.is_object()) throw std::invalid_argument("A row's \"profile\" is no object.");
    return {.DisplayName = displayName,
            .PlayFabId = Text(row, "play_fab_id"),
            .Position = Number(row, "position"),
            .StatValue = Number(row, "stat_value"),
            .Profile = ::PlayFab::PlayerProfileEntry{Text(profile, "avatar_url"), displayName}};
}

CharacterStatisticDBRecord ReadCharacterRow(const Json& row) {
    CharacterStatisticDBRecord record;
    // Text never gives an absent value, so these fields are set even when the row lacks them. The
    // character name is not read, so entries made from the record have none.
    record.display_name = Text(row, "display_name");
    record.player_id = Text(row, "player_id");
    record.position = Number(row, "position");
    record.stat_value = Number(row, "stat_value");
    record.avatar_url = Text(row, "avatar_url");
    return record;
}

}  // namespace

// Turns the client's two callbacks into one awaitable outcome. It is a plain function, not a
// coroutine, so the request goes out at the call and not when the task is awaited. A refusal
// arrives as an Outcome with succeeded false, not as an exception, so the caller has to check that
// flag.
Task<CloudFunctions::Outcome> CloudFunctions::Execute(std::string functionName, Json argument) {
    ::PlayFab::PlayFabClient& client = Engine::Get<::PlayFab::PlayFabClient>();
    // Both callbacks hold their own copy, because this function returns before the answer arrives
    // and its local is gone by then.
    const TaskCompletionSource<Outcome> answered;
    client.ExecuteFunction(
        {.Entity = client.PlayerContext().Entity, .FunctionName = functionName, .FunctionParameter = argument.dump()},
        [answered](const ::PlayFab::ExecuteFunctionResult& result) {
            answered.TrySetResult(Outcome{.succeeded = true, .functionResult = result.FunctionResult, .error = {}});
        },
        [answered](const ::PlayFab::PlayFabError& error) {
            answered.TrySetResult(Outcome{.succeeded = false, .functionResult = {}, .error = error});
        });
    return answered.GetTask();
}

void CloudFunctions::ReadRows(const std::string& functionResult, const std::function<void(const Json&)>& take) {
    try {
        // The answer is wrapped twice: it is a JSON string whose content is Base64 of a gzip
        // stream, and the unpacked text is itself a JSON array. Hence the two parses with the
        // unpacking between them.
        const Json packed = ParseJson(functionResult);
        if (!packed.is_string()) throw std::invalid_argument("The function's answer is no text.");
        const Json rows = ParseJson(LeaderboardUtils::UncompressStringFromBase64Gzip(packed.get<std::string>()));
        if (!rows.is_array()) throw std::invalid_argument("The rows are no JSON array.");
        for (const Json& row : rows) {
            if (!row.is_object()) throw std::invalid_argument("A row is no JSON object.");
            // Rows are handed over one at a time, so those before a bad one are kept: if the third
            // of five throws, the caller has two. What `take` throws is caught below as well, so
            // no std::exception leaves this method.
            take(row);
        }
    } catch (const std::exception&) {
        EngineLog::Exception("LeaderboardQuery");
    }
}

LeaderboardQuery::LeaderboardQuery(Options options)
    : _id(std::move(options.id)),
      _characterName(std::move(options.characterName)),
      _startPosition(options.startPosition),
      _maxResultsCount(options.maxResultsCount),
      _leaderboardName(std::move(options.leaderboardName)),
      _catalogVersion(std::move(options.catalogVersion)),
      _countryCode(std::move(options.countryCode)),
      _mixedQuery(options.mixedQuery),
      _isTournamentGroup(options.isTournamentGroup),
      _tournamentGroupMaximum(options.tournamentGroupMaximum),
      _facade(std::move(options.facade)),
      _cacheSettings(std::move(options.cacheSettings)),
      _requestSettings(std::move(options.requestSettings)) {}

bool LeaderboardQuery::IsQueryValid() const {
    // InvalidateAlways is read at each check, so switching it on takes effect at once, even for
    // rows whose deadline has not passed.
    if (_cacheSettings->InvalidateAlways || !_data) return false;
    // The deadline was fixed when the fetch began. With a timeout of 60 seconds, a fetch begun at
    // 12:00:00 counts up to and including 12:01:00, and a later change of the timeout matters only
    // from the next fetch.
    return DateTime::Now() <= _nextQueryTime;
}

// Refills the existing list, so _data must be set before this runs. True means the fetch ended
// without throwing; a cloud function that was refused also ends that way, with no rows.
Task<bool> LeaderboardQuery::FetchQuery(bool useCloudScriptToGetStatistics) {
    // Moved on before anything is sent: reads meanwhile take the rows as far as they have come.
    _nextQueryTime = DateTime::Now().AddSeconds(_cacheSettings->InvalidateAfterTimeout());
    _data->clear();
    if (!IsCharacterBoard()) {
        const auto entries =
            co_await GetLeaderboard(useCloudScriptToGetStatistics, _leaderboardName, _startPosition, _maxResultsCount,
                                    _countryCode, _mixedQuery, _requestSettings->CustomTags, _requestSettings->Version);
        // Only the facade path can give nothing here. ReadBoard logs a refused cloud function and
        // returns an empty list, which passes this check.
        if (!entries) throw std::runtime_error("The board " + _leaderboardName + " could not be read.");
        for (const PlayerLeaderboardEntry& entry : *entries) _data->emplace_back(entry);
    } else {
        // Character boards come from the cloud function, whatever the flag says.
        const auto records =
            co_await GetCharacterLeaderboardWithAzure(_id, _leaderboardName, _characterName, _countryCode,
                                                      _requestSettings->CustomTags, _requestSettings->Version);
        for (const CharacterStatisticDBRecord& record : records) _data->emplace_back(record);
    }
    co_return true;
}

Task<std::optional<std::vector<PlayerLeaderboardEntry>>> LeaderboardQuery::GetLeaderboard(
    bool useCloudScriptToGetStatistics, std::string statisticName, int startPosition, int maxResultsCount,
    std::optional<std::string> countryCode, bool mixedQuery, CustomTagsOrNone customTags, std::optional<int> version) {
    // Tournament groups use the cloud function even when the flag is false. Country code and mixed
    // query are passed on only along this path; the facade calls below do not take them.
    if (useCloudScriptToGetStatistics || _isTournamentGroup)
        co_return co_await GetPlayerLeaderboardWithAzure(_id, statisticName, startPosition, maxResultsCount,
                                                         countryCode, mixedQuery, customTags, version,
                                                         _isTournamentGroup);
    // Without an id, absent or empty, this reads the board from the start position. With one it
    // reads the rows around that player, where a start position has no use. Absent tags are passed
    // as an empty map.
    const std::optional<::PlayFab::GetLeaderboardResult> board =
        IsEmpty(_id) ? co_await _facade->GetLeaderboard(_leaderboardName, _startPosition, _maxResultsCount,
                                                        customTags.value_or(CustomTags()), version)
                     : co_await _facade->GetLeaderboardAroundPlayer(*_id, _leaderboardName, _maxResultsCount,
                                                                    customTags.value_or(CustomTags()), version);
    if (!board) co_return std::nullopt;
    co_return board->Leaderboard;
}

Task<std::vector<PlayerLeaderboardEntry>> LeaderboardQuery::GetPlayerLeaderboardWithAzure(
    std::optional<std::string> playerId, std::string statisticName, int startPosition, int maxResultsCount,
    std::optional<std::string> countryCode, bool mixedQuery, CustomTagsOrNone customTags, std::optional<int> version,
    bool isTournamentGroup) {
    // ServerVersion is a static of the service, read when the argument is built, so a change there
    // reaches the next read of every query.
    const Json argument = {{"StatisticName", statisticName},
                           {"PlayFabId", OrNull(playerId)},
                           {"StartPosition", startPosition},
                           {"MaxResultsCount", maxResultsCount},
                           {"CustomTags", OrNull(customTags)},
                           {"Version", OrNull(version)},
                           {"CountryCode", OrNull(countryCode)},
                           {"MixedQuery", mixedQuery},
                           {"ServerVersion", NameOf(PlayFabLeaderboardService::ServerVersion)},
                           {"IsTournamentGroup", isTournamentGroup}};
    co_return co_await ReadBoard("GetPlayerStatistics", argument, statisticName, &ReadPlayerRow);
}

Task<std::vector<CharacterStatisticDBRecord>> LeaderboardQuery::GetCharacterLeaderboardWithAzure(
    std::optional<std::string> playerId, std::string statisticName, std::optional<std::string> characterName,
    std::optional<std::string> countryCode, CustomTagsOrNone customTags, std::optional<int> version) {
    // Carries no start position or result count, so the query's range settings have no effect on a
    // character board.
    const Json argument = {{"StatisticName", statisticName},
                           {"PlayFabId", OrNull(playerId)},
                           {"CharacterName", OrNull(characterName)},
                           {"CustomTags", OrNull(customTags)},
                           {"Version", OrNull(version)},
                           {"CountryCode", OrNull(countryCode)},
                           {"ServerVersion", NameOf(PlayFabLeaderboardService::ServerVersion)}};
    co_return co_await ReadBoard("GetCharacterStatistics", argument, statisticName, &ReadCharacterRow);
}

// Overwrites the value in the cached rows of this player only. Order and positions stay as they
// were fetched, so a score that now beats the row above it still stands below it until the next
// fetch.
Task<bool> LeaderboardQuery::UpdateCachedStatistic(int value, bool useAzure) {
    if (!_data) co_return true;
    std::string characterId;
    // With useAzure the id stays empty, which matches the rows made from cloud function records,
    // as they carry no character id. Otherwise the id is looked up, and this may grant the
    // character to the player.
    if (IsCharacterBoard() && !useAzure) characterId = (co_await EnsureCharacterExist(*_characterName)).value_or("");
    for (LeaderboardEntry& row : *_data) {
        const bool ownPlayer = row.Id() == _id.value_or("");
        if (ownPlayer && (!IsCharacterBoard() || row.CharacterId() == characterId)) row.SetValue(value);
    }
    co_return true;
}

Task<std::optional<std::string>> LeaderboardQuery::GetCharacterIdByName(std::string characterName) {
    // The list is kept after the first successful read, even if it is empty. A failed read leaves
    // the cache unset, so the next call asks again.
    if (!_cachedCharacters) {
        _cachedCharacters = co_await _facade->GetAllUsersCharacters(_id.value_or(""));
        if (!_cachedCharacters) co_return std::nullopt;
    }
    // The comparison is exact, and if two characters share the name the first in the list wins.
    for (const ::PlayFab::CharacterResult& character : *_cachedCharacters)
        if (character.CharacterName == characterName) co_return character.CharacterId;
    co_return std::nullopt;
}

Task<std::optional<std::string>> LeaderboardQuery::EnsureCharacterExist(std::string characterName) {
    // An empty id counts as not found, the same as no match.
    if (const std::optional<std::string> id = co_await GetCharacterIdByName(characterName); id && !id->empty())
        co_return id;
    // The character's name is also its item in the catalogue.
    co_await _facade->GrantCharacterToUser(_catalogVersion, characterName, characterName);
    // The kept list was read before the grant and cannot contain the new character, so it is
    // dropped to force a fresh read. The grant's own result is not looked at; the new list
    // decides, and the answer is nothing if the name is still missing.
    _cachedCharacters.reset();
    co_return co_await GetCharacterIdByName(characterName);
}

}  // namespace Helvanta::PlayFabLeaderboard
