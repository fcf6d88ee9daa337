#include "platform/Leaderboard.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"

namespace {

struct LeaderboardSlot {
    std::shared_ptr<ILeaderboard> leaderboard = std::make_shared<SoloLeaderboard>();
};

}  // namespace

ILeaderboard& ILeaderboard::Current() { return *Engine::Get<LeaderboardSlot>().leaderboard; }

void ILeaderboard::SetCurrent(std::shared_ptr<ILeaderboard> leaderboard) {
    Engine::Get<LeaderboardSlot>().leaderboard = std::move(leaderboard);
}

PlayerHighscorePositionArgs PlayerHighscorePositionArgs::OfPlace(int place, int players) {
    const double ahead = static_cast<double>(place - 1) * 100.0 / players;
    // A bracket reaches a share that is no more than its percentage: the least float above the share of those ahead
    // is reached by every percentage above it, and by none at or below it.
    return {.playerPosition = place,
            .playerPercentage = std::nextafter(static_cast<float>(ahead), std::numeric_limits<float>::infinity())};
}

Task<std::optional<PlayerHighscorePositionArgs>> SoloLeaderboard::GetPercentageScoreAsync(std::string,
                                                                                          CancellationToken) {
    return Task<std::optional<PlayerHighscorePositionArgs>>::FromResult(
        PlayerHighscorePositionArgs{.playerPosition = 1, .playerPercentage = 100});
}

Task<std::vector<LeaderboardRow>> ILeaderboard::GetTopRowsAsync(std::string, int, CancellationToken) {
    return Task<std::vector<LeaderboardRow>>::FromResult({});
}
