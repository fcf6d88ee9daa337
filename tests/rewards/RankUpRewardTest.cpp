/*
 * Drives the running game through a rank increase and checks that the rank and its chest are
 * granted once, whether the show is watched to its end or cut off. The fixture starts the increase
 * before each test body runs, so a body opens with the show under way. One test taps through to
 * the reload; the other relaunches at different moments and compares the state with the one before
 * the cut.
 */
#include "economy/managers/ManagerConfig.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "flow/GameFlowSystem.h"
#include "support/game/RewardsFixture.h"
#include "ui/animation/AnimationSystem.h"

namespace {

class RankUpRewardTest : public RewardsFixture {
protected:
    RankUpRewardTest() { Systems::Get<AssemblySiteSystem>()->TryIncreasePrestige(true); }

    static void ExpectSecondRankWithItsChest() {
        EXPECT_EQ(Company().PrestigeLevel(), 2);
        EXPECT_EQ(Company().GetConfigById(Company().GetGuaranteedCard().value())->Level, 1);
        EXPECT_EQ(ChestsCollected(), 1);
    }
};

}  // namespace

TEST_F(RankUpRewardTest, TheClubReloadsOnlyAfterTheChestHasBeenOpened) {
    // This handle turns false once its system is gone, so finding it still set after 10 s means
    // the unopened chest has held the reload back.
    const auto sitesBefore = Systems::Get<AssemblySiteSystem>();
    game->Wait(10);
    ASSERT_TRUE(sitesBefore);

    // At half a second a tap, the limit of 60 ends the loop after about 30 s even if the animation
    // never stops.
    for (int taps = 0; taps < 60 && Systems::Get<AnimationSystem>()->IsPlayingChestAnimation(); ++taps) {
        game->Tap(Vector2(270, 130));
        game->Wait(0.5);
    }
    game->Until("the reload", [&] { return !sitesBefore; }, 10);
    game->Run("until ready");
    ExpectSecondRankWithItsChest();
    EXPECT_TRUE(Systems::Get<GameFlowSystem>()->IsSavingEnabled());
}

TEST_F(RankUpRewardTest, AShowCutShortAtAnyMomentKeepsTheRankAndPaysItsChestOnce) {
    // Closed by the player, or ended by the system without a word; before the chest is opened, and with its cards on
    // show. Each round starts a rank higher.
    for (const bool killed : {false, true}) {
        for (const int taps : {0, 3}) {
            SCOPED_TRACE(testing::Message() << (killed ? "killed" : "closed") << " after " << taps << " taps");
            // Read right after the increase, these already include the new rank and its chest, 2
            // and 1 in the first round, so equality after the relaunch rules out both a loss and a
            // second payment.
            const int rank = Company().PrestigeLevel();
            const int chests = ChestsCollected();
            const int gold = Gold().Value();
            const int research = Company().ResearchPoints.Value();
            game->Wait(taps ? 10 : 1);
            for (int tap = 0; tap < taps; ++tap) {
                game->Tap(Vector2(270, 130));
                game->Wait(0.5);
            }
            if (!killed) game->Quit();
            LaunchToReady();
            game->Wait(5);
            EXPECT_EQ(Company().PrestigeLevel(), rank);
            EXPECT_EQ(ChestsCollected(), chests);
            // What the chest held, not a second roll of it.
            EXPECT_EQ(Gold().Value(), gold);
            EXPECT_EQ(Company().ResearchPoints.Value(), research);
            EXPECT_FALSE(Systems::Get<AnimationSystem>()->IsPlayingChestAnimation());
            if (rank == 2) ExpectSecondRankWithItsChest();
            Systems::Get<AssemblySiteSystem>()->TryIncreasePrestige(true);
        }
    }
}
