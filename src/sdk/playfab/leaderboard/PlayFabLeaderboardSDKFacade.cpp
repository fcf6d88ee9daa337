/*
 * Turns the callback-style requests of the PlayFab client into awaitable tasks. A request method
 * builds an Answer from a fresh completion source and the facade's error slot, starts the request
 * with two callbacks that hold copies of it, and returns the task at once. When the reply comes,
 * one callback logs a line, clears or fills the slot and completes the task with the result, or
 * with none or false. GetLeaderboardStatistic instead builds on GetLeaderboardAroundPlayer and
 * sends no request of its own. Calls in flight share the slot, so it reflects the answer that
 * arrived last, not the call made last.
 */
#include "sdk/playfab/leaderboard/PlayFabLeaderboardSDKFacade.h"

#include "engine/core/Engine.h"
#include "platform/playfab/PlayFabClient.h"
#include "platform/playfab/PlayFabFailures.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::PlayFabLeaderboard {

using ::PlayFab::CharacterLeaderboardEntry;
using ::PlayFab::CharacterResult;
using ::PlayFab::GetCharacterLeaderboardResult;
using ::PlayFab::GetLeaderboardResult;
using ::PlayFab::PlayFabClient;
using ::PlayFab::PlayFabError;

namespace {

using LastError = std::shared_ptr<std::optional<PlayFabError>>;

// One call's answer: a success line and its value, or an error line and the fallback. A service out of reach is
// everyday life for a phone, and the caller tries again later: that is a warning, not an error.
template <class Value>
struct Answer {
    // The callbacks hold copies of the Answer while the method takes the task from its own, so
    // copies of a source have to stand for one and the same completion.
    TaskCompletionSource<Value> source;
    // Points at the facade's own slot instead of holding a separate error, which is how an answer
    // shows up in LastError().
    LastError lastError;

    // Const because the lambdas that hold an Answer are not mutable; the writes go through the
    // pointer and the source, not into the Answer's members.
    void Succeed(Value value, const std::string& line) const {
        Log::Info(line);
        *lastError = std::nullopt;
        // Completed last, so that code resumed by the task already finds the slot cleared. The
        // other way round it could still read the error of an earlier call.
        source.TrySetResult(std::move(value));
    }
    // The awaiting code receives the fallback as an ordinary result, so it has to test that value
    // and not wait for an exception.
    void Fail(Value fallback, const std::string& line, const PlayFabError& error) const {
        ::PlayFab::IsServiceTrouble(error) ? Log::Warning(line + error.ErrorMessage)
                                           : Log::Error(line + error.ErrorMessage);
        *lastError = error;
        // Here too the slot is filled first, so a caller that gets none or false can ask
        // LastError() for the reason straight away.
        source.TrySetResult(std::move(fallback));
    }
};

// Looked up anew on each call, so the facade itself keeps no reference to the client.
PlayFabClient& Client() { return Engine::Get<PlayFabClient>(); }

using CharacterRows = std::optional<std::vector<CharacterLeaderboardEntry>>;

// The callbacks of a character board's read.
auto CharacterBoardAnswer(const Answer<CharacterRows>& answer, std::string success, std::string failure) {
    // A pair, because two lambdas have two different types. Both copy the answer and their log
    // line: this function's parameters are gone when a reply arrives, and a captured reference
    // would dangle.
    return std::pair{
        [answer, success](const GetCharacterLeaderboardResult& result) { answer.Succeed(result.Leaderboard, success); },
        [answer, failure](const PlayFabError& error) { answer.Fail(std::nullopt, failure, error); }};
}

}  // namespace

// A stored value of 0 looks the same to the caller as a missing row or a failed read.
Task<int> PlayFabLeaderboardSDKFacade::GetLeaderboardStatistic(std::string playFabId, std::string statisticName) {
    // Asks for a window of a single row around the player. The strings are by-value parameters, so
    // the id still exists after the wait, when it is compared.
    const std::optional<GetLeaderboardResult> board = co_await GetLeaderboardAroundPlayer(playFabId, statisticName, 1);
    // The one row may belong to somebody else: asked for "A", a row of "B" with the value 50 gives
    // 0, not 50. The emptiness test has to stand before front(), which must not be called on an
    // empty list.
    if (!board || board->Leaderboard.empty() || board->Leaderboard.front().PlayFabId != playFabId) co_return 0;
    co_return board->Leaderboard.front().StatValue;
}

// Like the methods below, this is no coroutine: the request starts during the call, and an
// exception thrown while issuing it goes straight to the caller instead of into the task.
Task<CharacterRows> PlayFabLeaderboardSDKFacade::GetCharacterLeaderboard(std::string statisticName, int startPosition,
                                                                         int maxResultsCount) {
    // The empty braces make a new source for this call alone.
    const Answer<CharacterRows> answer{{}, _lastError};
    auto [onResult, onError] =
        CharacterBoardAnswer(answer, "GetCharacterLeaderboard " + statisticName + " finished with success",
                             "GetCharacterLeaderboard finished with error: ");
    Client().GetCharacterLeaderboard(statisticName, startPosition, maxResultsCount, onResult, onError);
    // Taking the task after the request has started loses nothing, since a reply that came in the
    // meantime is kept in the source.
    return answer.source.GetTask();
}

Task<CharacterRows> PlayFabLeaderboardSDKFacade::GetLeaderboardAroundCharacter(std::string characterId,
                                                                               std::string statisticName,
                                                                               int maxResultsCount) {
    const Answer<CharacterRows> answer{{}, _lastError};
    auto [onResult, onError] =
        CharacterBoardAnswer(answer, "GetLeaderboardAroundCharacter " + statisticName + " finished with success",
                             " GetLeaderboardAroundCharacter finished with error: ");
    Client().GetLeaderboardAroundCharacter(characterId, statisticName, maxResultsCount, onResult, onError);
    return answer.source.GetTask();
}

Task<CharacterRows> PlayFabLeaderboardSDKFacade::GetLeaderboardForUserCharacters(std::string statisticName) {
    const Answer<CharacterRows> answer{{}, _lastError};
    auto [onResult, onError] =
        CharacterBoardAnswer(answer, "GetLeaderboardForUserCharacters " + statisticName + " finished with success",
                             "GetLeaderboardForUserCharacters finished with error: ");
    // The request carries just the statistic's name, with neither an id nor a row limit.
    Client().GetLeaderboardForUserCharacters(statisticName, onResult, onError);
    return answer.source.GetTask();
}

Task<std::optional<GetLeaderboardResult>> PlayFabLeaderboardSDKFacade::GetLeaderboard(std::string statisticName,
                                                                                      int startPosition,
                                                                                      int maxResultsCount,
                                                                                      CustomTags customTags,
                                                                                      std::optional<int> version) {
    const Answer<std::optional<GetLeaderboardResult>> answer{{}, _lastError};
    // The tags are moved into the request but the name is copied. The callback captures the name
    // too, and the order in which arguments are evaluated is not fixed, so a move could leave the
    // callback with an empty name.
    Client().GetLeaderboard(
        {.StatisticName = statisticName,
         .StartPosition = startPosition,
         .MaxResultsCount = maxResultsCount,
         .CustomTags = std::move(customTags),
         .Version = version},
        [answer, statisticName](const GetLeaderboardResult& result) {
            // Hands on the whole result, where the character boards pass just their rows.
            answer.Succeed(result, "GetLeaderboard " + statisticName + " finished with success");
        },
        [answer](const PlayFabError& error) {
            answer.Fail(std::nullopt, "GetLeaderboard finished with error: ", error);
        });
    return answer.source.GetTask();
}

Task<std::optional<GetLeaderboardResult>> PlayFabLeaderboardSDKFacade::GetLeaderboardAroundPlayer(
    std::string playFabId, std::string statisticName, int maxResultsCount, CustomTags customTags,
    std::optional<int> version) {
    const Answer<std::optional<GetLeaderboardResult>> answer{{}, _lastError};
    // An unset version goes out as none; no number is put in its place here.
    Client().GetLeaderboardAroundPlayer(
        {.PlayFabId = playFabId,
         .StatisticName = statisticName,
         .MaxResultsCount = maxResultsCount,
         .CustomTags = std::move(customTags),
         .Version = version},
        [answer, statisticName](const GetLeaderboardResult& result) {
            answer.Succeed(result, "GetLeaderboardAroundPlayer " + statisticName + " finished with success");
        },
        [answer, statisticName](const PlayFabError& error) {
            answer.Fail(std::nullopt, "GetLeaderboardAroundPlayer " + statisticName + " finished with error: ", error);
        });
    return answer.source.GetTask();
}

Task<bool> PlayFabLeaderboardSDKFacade::UpdatePlayerStatistics(std::string statisticName, int value,
                                                               CustomTags customTags) {
    const Answer<bool> answer{{}, _lastError};
    // The client takes a list of updates, so a single value travels as a list of one.
    Client().UpdatePlayerStatistics(
        {{.StatisticName = statisticName, .Value = value}}, customTags,
        [answer, statisticName](const ::PlayFab::Empty&) {
            answer.Succeed(true, "UpdatePlayerStatistics " + statisticName + " finished with success");
        },
        [answer](const PlayFabError& error) {
            // Nothing is queued or sent again here; after a false, repeating the update is up to
            // the caller.
            answer.Fail(false, "UpdatePlayerStatistics finished with error: ", error);
        });
    return answer.source.GetTask();
}

Task<bool> PlayFabLeaderboardSDKFacade::UpdatePlayerStatisticsList(std::vector<::PlayFab::StatisticUpdate> statistics,
                                                                   CustomTags customTags) {
    const Answer<bool> answer{{}, _lastError};
    // The whole list gets one verdict, and the log lines do not name the statistics. An empty list
    // is sent as well, as there is no early return.
    Client().UpdatePlayerStatistics(
        statistics, customTags,
        [answer](const ::PlayFab::Empty&) { answer.Succeed(true, "UpdatePlayerStatisticsList finished with success"); },
        [answer](const PlayFabError& error) {
            answer.Fail(false, "UpdatePlayerStatisticsList finished with error: ", error);
        });
    return answer.source.GetTask();
}

Task<bool> PlayFabLeaderboardSDKFacade::UpdateCharacterStatistics(std::string characterId, std::string statisticName,
                                                                  int value, CustomTags customTags) {
    const Answer<bool> answer{{}, _lastError};
    // The name and value become a map of one entry, so "score" and 10 go out as {"score": 10}.
    Client().UpdateCharacterStatistics(
        characterId, {{statisticName, value}}, customTags,
        [answer, statisticName](const ::PlayFab::Empty&) {
            answer.Succeed(true, "UpdateCharacterStatistics " + statisticName + " finished with success");
        },
        [answer](const PlayFabError& error) {
            answer.Fail(false, "UpdateCharacterStatistics finished with error: ", error);
        });
    return answer.source.GetTask();
}

Task<bool> PlayFabLeaderboardSDKFacade::UpdateCharacterStatisticsList(std::string characterId,
                                                                      std::map<std::string, int> statistics,
                                                                      CustomTags customTags) {
    const Answer<bool> answer{{}, _lastError};
    // As a map, the statistics hold a name at most once and are ordered by name, not by when the
    // caller added them.
    Client().UpdateCharacterStatistics(
        characterId, statistics, customTags,
        [answer](const ::PlayFab::Empty&) {
            answer.Succeed(true, "UpdateCharacterStatisticsList finished with success");
        },
        [answer](const PlayFabError& error) {
            answer.Fail(false, "UpdateCharacterStatisticsList finished with error: ", error);
        });
    return answer.source.GetTask();
}

Task<std::optional<std::vector<CharacterResult>>> PlayFabLeaderboardSDKFacade::GetAllUsersCharacters(
    std::string playFabId) {
    const Answer<std::optional<std::vector<CharacterResult>>> answer{{}, _lastError};
    Client().GetAllUsersCharacters(
        playFabId,
        [answer](const std::vector<CharacterResult>& characters) {
            // An empty list is still a success, while none means that the request failed. A caller
            // has to keep the two apart, or an outage would look like a player without characters.
            answer.Succeed(characters, "GetAllUsersCharacters finished with success");
        },
        [answer](const PlayFabError& error) {
            answer.Fail(std::nullopt, "GetAllUsersCharacters finished with error: ", error);
        });
    return answer.source.GetTask();
}

Task<std::optional<std::string>> PlayFabLeaderboardSDKFacade::GrantCharacterToUser(std::string catalogVersion,
                                                                                   std::string characterName,
                                                                                   std::string itemId,
                                                                                   CustomTags customTags) {
    const Answer<std::optional<std::string>> answer{{}, _lastError};
    // No look-up by name comes first, so avoiding a second character of the same name is the
    // caller's task, as LeaderboardQuery::EnsureCharacterExist does it.
    Client().GrantCharacterToUser(
        {.CatalogVersion = catalogVersion,
         .CharacterName = characterName,
         .ItemId = itemId,
         .CustomTags = std::move(customTags)},
        [answer](const std::string& id) { answer.Succeed(id, "GrantCharacterToUser finished with success"); },
        [answer](const PlayFabError& error) {
            answer.Fail(std::nullopt, "GrantCharacterToUser finished with error: ", error);
        });
    return answer.source.GetTask();
}

}  // namespace Helvanta::PlayFabLeaderboard
