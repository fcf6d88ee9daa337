/*
 * Keeps the engine's current leaderboard in a slot that starts with the solo board, and supplies
 * the answers that need no server. Those come as finished tasks, so awaiting them works as with a
 * real board.
 */
#include "platform/Leaderboard.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace {

struct LeaderboardSlot {
    std::shared_ptr<ILeaderboard> leaderboard = std::make_shared<SoloLeaderboard>();
};

}  // namespace

ILeaderboard& ILeaderboard::Current() { return *Engine::Get<LeaderboardSlot>().leaderboard; }

// Must not be null, since Current dereferences it.
void ILeaderboard::SetCurrent(std::shared_ptr<ILeaderboard> leaderboard) {
    Engine::Get<LeaderboardSlot>().leaderboard = std::move(leaderboard);
}

PlayerHighscorePositionArgs PlayerHighscorePositionArgs::OfPlace(int place, int players) {
    // Place 1 of 3 gives about 33.3; an empty board counts as one player, which avoids dividing by
    // zero.
    return {.playerPosition = place, .playerPercentage = static_cast<float>(place * 100.0 / std::max(players, 1))};
}

Task<std::optional<PlayerHighscorePositionArgs>> SoloLeaderboard::GetPercentageScoreAsync(std::string,
                                                                                          CancellationToken) {
    return Task<std::optional<PlayerHighscorePositionArgs>>::FromResult(
        PlayerHighscorePositionArgs{.playerPosition = 1, .playerPercentage = 100});
}

Task<std::vector<LeaderboardRow>> ILeaderboard::GetTopRowsAsync(std::string, int, CancellationToken) {
    return Task<std::vector<LeaderboardRow>>::FromResult({});
}
