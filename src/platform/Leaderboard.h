#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/async/Task.h"

// Where the player stands among all who played.
struct PlayerHighscorePositionArgs {
    // The standing of a place from 1 on a board of `players`: the place as a share of the board, so that the first of
    // two stands at 50 % and the second at 100 %. A bracket of p percent takes every share up to p.
    static PlayerHighscorePositionArgs OfPlace(int place, int players);

    int playerPosition = 0;
    // The place as a share of all players, to compare with a bracket's percentage: up to 100 for the last.
    float playerPercentage = 0;
};

// One line of a board as a player reads it.
struct LeaderboardRow {
    // From 1.
    int place = 0;
    // The account's, which tells the player's own line from the others.
    std::string id;
    // Empty for a player who never chose one.
    std::string name;
    int score = 0;
    bool own = false;

    bool operator==(const LeaderboardRow&) const = default;
};

// Answers for the player's standing in a category, which is named after a company.
class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;

    // The one in use: a SoloLeaderboard until another is set.
    static ILeaderboard& Current();
    static void SetCurrent(std::shared_ptr<ILeaderboard> leaderboard);

    // Nothing, a failure or a cancellation when the standing cannot be had.
    virtual Task<std::optional<PlayerHighscorePositionArgs>> GetPercentageScoreAsync(std::string category,
                                                                                     CancellationToken token) = 0;
    // The best `count` of a category, best first, and the player's own line after them when it is not among them.
    // A board that keeps no one else has none.
    virtual Task<std::vector<LeaderboardRow>> GetTopRowsAsync(std::string category, int count, CancellationToken token);
};

// The board of a game without a server: the player is the only one on it.
class SoloLeaderboard : public ILeaderboard {
public:
    Task<std::optional<PlayerHighscorePositionArgs>> GetPercentageScoreAsync(std::string category,
                                                                             CancellationToken token) override;
};
