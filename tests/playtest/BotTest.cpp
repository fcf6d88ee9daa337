#include <gmock/gmock.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/systems/Systems.h"
#include "playtest/GameReport.h"
#include "playtest/Playtest.h"
#include "playtest/bot/Hands.h"
#include "playtest/gallery/Gallery.h"
#include "windows/managers/list/ManagersWindow.h"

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

// With every club's managers hired the list runs to some twenty screens. A player who knows its order drags straight
// to the one they want and looks after each drag; the bot once went down and up it again at two seconds a drag,
// waiting at each stop for the card to appear.
TEST(Bot, ScrollsTheManagersListStraightToTheCardItWants) {
    Playtest game({.now = 1799064000, .tutorial = false});
    game.Run("until ready");
    Gallery::ReloadAtRank(game, 20);
    game.Run("cheat FillSites");
    game.Wait(4);
    game.Run("cheat CloseAllDialogs false");
    game.Wait(1);
    game.Run("tap Managers");
    game.Run("until window ManagersWindow");
    // Until every card has been laid out.
    game.Wait(5);
    const Ref<SceneObject> grid = Scene::FindFirst<ManagersWindow>()->Node().FindDescendant("AvailableGrid");
    ASSERT_TRUE(grid);
    const auto height = [](const Ref<SceneObject>& card) { return RectTransform::Of(*card).ScreenRect().y; };
    std::vector<Ref<SceneObject>> cards = grid->Children();
    std::erase_if(cards, [](const Ref<SceneObject>& card) { return !card->ActiveInHierarchy(); });
    ASSERT_GT(cards.size(), 90u);
    const std::string last = std::ranges::min(cards, {}, height)->Name();
    const std::string first = std::ranges::max(cards, {}, height)->Name();

    Hands hands(game);
    for (const std::string& card : {last, first}) {
        const double start = game.Seconds();
        EXPECT_TRUE(hands.TapInList(card)) << card << ": " << hands.TakeMiss();
        EXPECT_LT(game.Seconds() - start, 25) << "to " << card;
        // The card opens the manager's own window; back to the list.
        game.Wait(1);
        game.Run("key Escape");
        game.Wait(1);
        ASSERT_TRUE(GameReport::IsWindowOpen("ManagersWindow"));
    }
}

// With the safe area's margins at their widest the bars of the interface reach further in: on a small screen the
// bottom bar's club tabs stand where the bot once began every drag towards the far end of the club, so the club never
// moved and the stages past the first screen were out of its reach.
TEST(Bot, ScrollsToTheLastStageOfTheClubWithTheWidestMargins) {
    Playtest game({.now = 1799064000, .tutorial = false, .widestMargins = true});
    game.Run("until ready");
    Gallery::ReloadAtRank(game, 10);
    game.Run("cheat FillSites");
    game.Run("cheat ReloadGameplay");
    game.Wait(0.2);
    game.Run("until ready");
    game.Wait(4);
    game.Run("cheat CloseAllDialogs false");
    game.Wait(1);
    const AssemblySite& club = *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->GetAssemblySite(0);
    const AssemblyLine& last = *club.GetLastUnlockedLine();
    ASSERT_GT(last.ManageableID().lineIndex, 6);

    Hands hands(game);
    ASSERT_FALSE(hands.IsInSight(last, "LevelButton")) << "the club starts at its near end";
    EXPECT_TRUE(hands.TapInClub(last, "LevelButton")) << hands.TakeMiss();
}

// Without the tutorial rank 2 ends with the first free chest, four hours off: the bot stays a few minutes with its next
// level out of reach, tapping shows, and then goes away early in the rank. Rank 1 is all errands.
TEST(Bot, CountsWhatItWaitsForAndAnAbsenceEarlyInTheRankAsWaiting) {
    Playtest game({.now = 1799064000, .tutorial = false});
    game.Run("until ready");
    const Playtest::Answer ranks = game.Run("bot 3")["ranks"];
    ASSERT_EQ(ranks.size(), 2u) << ranks.dump();
    const Playtest::Answer& first = ranks[0];
    const Playtest::Answer& second = ranks[1];
    const double away = second["minutes_away"].get<double>() * 60;
    ASSERT_GT(away, 3600) << second.dump();

    EXPECT_LT(first["longest_opening_wait"], 30) << first.dump();
    EXPECT_GT(second["longest_wait"], 30) << "the minutes before it leaves: " << second.dump();
    EXPECT_LT(second["longest_wait"], away) << "time away is counted apart";
    EXPECT_GT(second["longest_opening_wait"], away) << second.dump();
}

}  // namespace
