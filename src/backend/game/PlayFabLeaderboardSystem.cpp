/*
 * Checks the arguments of leaderboard calls and passes the usable ones to the facade. Refused
 * calls get a finished task: reads yield an empty result and updates yield false. An optional
 * without a value is kept for failed reads, and PercentagePlace depends on that difference when it
 * decides whether to create the reference row.
 */
#include "backend/game/PlayFabLeaderboardSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "platform/playfab/PlayFabClient.h"

DESCRIBE(PlayFabLeaderboardSystem) { type.Base<GameSystem>(); }

namespace {

using Board = std::optional<PlayFab::GetLeaderboardResult>;

// Also true for an empty text, as all_of holds for no characters. The range from tab to carriage
// return takes in line feed, vertical tab and form feed.
bool IsBlank(const std::string& text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// The optional holds a board without rows, so callers do not mistake a refused argument for a
// failed read.
Task<Board> EmptyBoard() { return Task<Board>::FromResult(PlayFab::GetLeaderboardResult{}); }

Task<float> PercentagePlace(Ref<PlayFabLeaderboardSystem> system, std::string name) {
    if (name.empty()) co_return 0.0f;
    const std::string dummy(PlayFabLeaderboardSystem::LeaderboardDummyPlayFabId);
    Board reference = co_await system->GetLeaderboardAroundPlayer(dummy, name, 1);
    // A failed read makes the reference row at 0 and reads it again; an empty one is an answer.
    if (!reference) {
        co_await system->UpdateCharacterStatistics(dummy, name, 0);
        reference = co_await system->GetLeaderboardAroundPlayer(dummy, name, 1);
    }
    const Board own = co_await system->GetLeaderboardAroundPlayer(
        Engine::Get<PlayFab::PlayFabClient>().PlayerContext().PlayFabId, name, 1);
    // Both rows must exist before front() is called on them, which is undefined on an empty list.
    if (!reference || !own || reference->Leaderboard.empty() || own->Leaderboard.empty()) co_return 0.0f;
    // Adding 1 turns positions into places and keeps the divisor from being 0 for a reference in
    // front. Own position 4 against reference position 19 gives 5 / 20 * 100 = 25.
    co_return static_cast<float>(own->Leaderboard.front().Position + 1) /
        static_cast<float>(reference->Leaderboard.front().Position + 1) * 100.0f;
}

}  // namespace

Task<std::optional<std::vector<PlayFab::CharacterLeaderboardEntry>>> PlayFabLeaderboardSystem::GetCharacterLeaderboard(
    std::string leaderboardName, int startPosition, int maxResultsCount) {
    if (IsBlank(leaderboardName))
        return Task<std::optional<std::vector<PlayFab::CharacterLeaderboardEntry>>>::FromResult(
            std::vector<PlayFab::CharacterLeaderboardEntry>());
    return _facade.GetCharacterLeaderboard(std::move(leaderboardName), startPosition, maxResultsCount);
}

Task<bool> PlayFabLeaderboardSystem::UpdateCharacterStatistics(std::string characterId, std::string leaderboardName,
                                                               int value,
                                                               Helvanta::PlayFabLeaderboard::CustomTags customTags) {
    // False here looks the same to the caller as an update that the service refused.
    if (IsBlank(characterId) || IsBlank(leaderboardName)) return Task<bool>::FromResult(false);
    return _facade.UpdateCharacterStatistics(std::move(characterId), std::move(leaderboardName), value,
                                             std::move(customTags));
}

Task<Board> PlayFabLeaderboardSystem::GetLeaderboardAroundPlayer(std::string playFabId, std::string leaderboardName,
                                                                 int maxResultsCount) {
    if (IsBlank(leaderboardName) || IsBlank(playFabId)) return EmptyBoard();
    return _facade.GetLeaderboardAroundPlayer(std::move(playFabId), std::move(leaderboardName), maxResultsCount);
}

Task<Board> PlayFabLeaderboardSystem::GetLeaderboard(std::string statisticName, int startPosition, int maxResultsCount,
                                                     Helvanta::PlayFabLeaderboard::CustomTags customTags,
                                                     std::optional<int> version) {
    // Only an empty name is turned away, not one of spaces as in the methods above.
    if (statisticName.empty() || startPosition < 0 || maxResultsCount < 1) return EmptyBoard();
    return _facade.GetLeaderboard(std::move(statisticName), startPosition, maxResultsCount, std::move(customTags),
                                  version);
}

Task<bool> PlayFabLeaderboardSystem::UpdateStatistic(std::vector<PlayFab::StatisticUpdate> statisticsList,
                                                     Helvanta::PlayFabLeaderboard::CustomTags customTags) {
    // Post in the network system sees this false as a score not taken, and leaves it unconfirmed.
    if (statisticsList.empty()) return Task<bool>::FromResult(false);
    return _facade.UpdatePlayerStatisticsList(std::move(statisticsList), std::move(customTags));
}

Task<float> PlayFabLeaderboardSystem::GetPercentagePlaceInLeaderboard(std::string leaderboardName) {
    // The coroutine reads through this system's public methods, so their argument checks apply to
    // it too.
    return PercentagePlace(this, std::move(leaderboardName));
}
