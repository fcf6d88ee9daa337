#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "playtest/Playtest.h"

namespace {

// A save the game asked for just before opens the cloud container's window of a minute; the measurement's exchanges
// must neither join it nor be called failures for waiting it out.
TEST(CloudMeter, ASaveWaitingForItsWindowFailsNoExchange) {
    // A new profile, kept in memory, on 2027-01-04 12:00 UTC, with the game's own service.
    Playtest game({.now = 1799064000, .tutorial = false});
    game.Run("until ready");
    game.Run("data PlayFabDataPoint note=before");
    const Playtest::Answer cloud = game.Run("cloud 2");
    EXPECT_EQ(cloud["failures"], 0) << cloud.dump();
}

}  // namespace
