#include "sdk/playfab/leaderboard/PlayFabLeaderboardSDKFacade.h"

#include "engine/core/Engine.h"
#include "platform/playfab/PlayFabClient.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::PlayFabLeaderboard {

using ::PlayFab::GetLeaderboardResult;
using ::PlayFab::PlayFabClient;
using ::PlayFab::PlayFabError;

namespace {

using LastError = std::shared_ptr<std::optional<PlayFabError>>;

// One call's answer: a success line and its value, or an error line and the fallback.
template <class Value>
struct Answer {
    TaskCompletionSource<Value> source;
    LastError lastError;

    void Succeed(Value value, const std::string& line) const {
        Log::Info(line);
        *lastError = std::nullopt;
        source.TrySetResult(std::move(value));
    }
    void Fail(Value fallback, const std::string& line, const PlayFabError& error) const {
        Log::Error(line + error.ErrorMessage);
        *lastError = error;
        source.TrySetResult(std::move(fallback));
    }
};

PlayFabClient& Client() { return Engine::Get<PlayFabClient>(); }

}  // namespace

Task<int> PlayFabLeaderboardSDKFacade::GetLeaderboardStatistic(std::string playFabId, std::string statisticName) {
    const std::optional<GetLeaderboardResult> board = co_await GetLeaderboardAroundPlayer(playFabId, statisticName, 1);
    if (!board || board->Leaderboard.empty() || board->Leaderboard.front().PlayFabId != playFabId) co_return 0;
    co_return board->Leaderboard.front().StatValue;
}

Task<std::optional<GetLeaderboardResult>> PlayFabLeaderboardSDKFacade::GetLeaderboard(std::string statisticName,
                                                                                      int startPosition,
                                                                                      int maxResultsCount,
                                                                                      CustomTags customTags,
                                                                                      std::optional<int> version) {
    const Answer<std::optional<GetLeaderboardResult>> answer{{}, _lastError};
    Client().GetLeaderboard(
        {.StatisticName = statisticName,
         .StartPosition = startPosition,
         .MaxResultsCount = maxResultsCount,
         .CustomTags = std::move(customTags),
         .Version = version},
        [answer, statisticName](const GetLeaderboardResult& result) {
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
    Client().UpdatePlayerStatistics(
        {{.StatisticName = statisticName, .Value = value}}, customTags,
        [answer, statisticName](const ::PlayFab::Empty&) {
            answer.Succeed(true, "UpdatePlayerStatistics " + statisticName + " finished with success");
        },
        [answer](const PlayFabError& error) {
            answer.Fail(false, "UpdatePlayerStatistics finished with error: ", error);
        });
    return answer.source.GetTask();
}

Task<bool> PlayFabLeaderboardSDKFacade::UpdatePlayerStatisticsList(std::vector<::PlayFab::StatisticUpdate> statistics,
                                                                   CustomTags customTags) {
    const Answer<bool> answer{{}, _lastError};
    Client().UpdatePlayerStatistics(
        statistics, customTags,
        [answer](const ::PlayFab::Empty&) { answer.Succeed(true, "UpdatePlayerStatisticsList finished with success"); },
        [answer](const PlayFabError& error) {
            answer.Fail(false, "UpdatePlayerStatisticsList finished with error: ", error);
        });
    return answer.source.GetTask();
}

}  // namespace Helvanta::PlayFabLeaderboard
