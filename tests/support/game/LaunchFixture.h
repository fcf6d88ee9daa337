#pragma once

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/ads/Mediation.h"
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
    // The next ads are watched to the end and closed, or cannot be shown. Ads take about a second either way.
    static void LetVideos(bool succeed);
    // Closes, as a player would, the offers that a launch may show over the club.
    void CloseOffers();
    // From the next launch on, the SDK logs every line as a development build does; a release build's own settings
    // keep its warnings and errors alone.
    void LogEverything();

    PlaytestOptions options;
    // How the mediation's stand-in answers from each launch on: quick ads that close by themselves.
    Mediation::Script adScript{.loadSeconds = 0.2, .adSeconds = 0.6, .closeByItself = true};
    std::optional<Playtest> game;

private:
    std::filesystem::path _logContent;
};
