#pragma once

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "playtest/Playtest.h"

// The real game on a profile of its own, which a test can close, kill and launch again. The tutorial is off.
class LaunchFixture : public testing::Test {
protected:
    LaunchFixture();
    ~LaunchFixture() override;

    // Kills the running game, if any, and starts it that much later. It is in its loading scene then.
    void Launch(double secondsLater = 1);
    void LaunchToReady(double secondsLater = 1);
    // Puts the company at that rank and reloads it, as a rank-up does but without its show.
    void ReloadAtRank(int rank);
    // Launches into the club at the rank where the season pass opens, with no offer over it.
    void LaunchAtSeasonPassRank();
    Playtest::Answer State() { return game->Run("state"); }
    // Closes, as a player would, the offers that a launch may show over the club.
    void CloseOffers();

    PlaytestOptions options;
    std::optional<Playtest> game;
};
