#include <gmock/gmock.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "playtest/Playtest.h"

namespace {

// The pictures of what the tutorial asks are for looking at the game, and must not change how it is played.
TEST(Bot, PlaysTheSameWhetherItTakesPicturesOrNot) {
    std::string shots = std::filesystem::temp_directory_path() / "lurvan-shots-XXXXXX";
    ASSERT_TRUE(mkdtemp(shots.data()));
    const auto play = [](const std::string& command) {
        // A new profile, kept in memory, on 2027-01-04 12:00 UTC.
        Playtest game({.now = 1799064000});
        game.Run("until ready");
        return game.Run(command);
    };
    const Playtest::Answer without = play("bot 2");
    const Playtest::Answer with = play("bot 2 " + shots);
    std::size_t pictures = 0;
    for (const auto& file : std::filesystem::directory_iterator(shots)) pictures += file.path().extension() == ".png";
    std::filesystem::remove_all(shots);

    EXPECT_GT(pictures, 10u);
    EXPECT_EQ(with.dump(), without.dump()) << "the same ranks and state, to the frame";
}

// A monkey, or a player, may leave the privacy settings open over the settings window: the bot closes both before it
// counts the club as its own.
TEST(Bot, ClosesTheSdksOwnWindowBeforeTheGamesBeneathIt) {
    Playtest game({.now = 1799064000, .tutorial = false});
    game.Run("until ready");
    // Past the news of the first start.
    game.Wait(3);
    game.Run("tap Settings");
    game.Run("until window SettingsWindow");
    game.Wait(1);
    game.Run("tap GDPR");
    game.Run("until text Privacy settings");
    game.Wait(1);
    ASSERT_FALSE(game.Run("state")["sdk_windows"].empty());

    game.Run("bot 1");
    const Playtest::Answer state = game.Run("state");
    EXPECT_TRUE(state["sdk_windows"].empty()) << state.dump();
    EXPECT_THAT(state["windows"], testing::Not(testing::Contains("SettingsWindow")));
}

}  // namespace
