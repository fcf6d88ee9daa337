/*
 * A one-day time warp must pay its cash exactly once, whether it is collected, cut short by
 * quitting or mixed with idle cash. The fixture first claims a warp without its show to learn what
 * a day is worth, then clears the cash. The tests claim the same warp with its show and compare
 * the cash with that amount, and two of them also watch when saving is switched on again.
 */
#include "economy/systems/OfflineGainSystem.h"
#include "flow/GameFlowSystem.h"
#include "rewards/kinds/TimeWarpReward.h"
#include "support/game/RewardsFixture.h"

namespace {

class TimeWarpTest : public RewardsFixture {
protected:
    static constexpr float Day = 86400;

    TimeWarpTest() {
        game->Tap("UnlockButton");
        game->Wait(1);
        game->Run("cheat AutomateAllActiveLines");
        // Without visuals the warp pays within the call, so the next line can read its worth
        // without waiting.
        TimeWarpReward::CreateReward(Day, false)->ClaimReward(std::nullopt, GainType::Earned);
        oneDay = Cash();
        Company().SoftCurrency.SetValue(0);
    }

    static double Cash() { return Company().SoftCurrency.Value().mainValue; }
    void ClaimWithShow() {
        ClaimRewardVisualsData visuals;
        visuals.OnFinished = [this] { ++finished; };
        TimeWarpReward::CreateReward(Day, true)->ClaimReward(visuals, GainType::Earned);
    }

    double oneDay = 0;
    int finished = 0;
};

class TimeWarpQuitTest : public TimeWarpTest, public testing::WithParamInterface<double> {};

}  // namespace

TEST_F(TimeWarpTest, TheCashArrivesWhenItIsCollected) {
    ASSERT_GT(oneDay, 1000);
    ClaimWithShow();
    game->Run("until window DoubleTimeWarpIncomeWindow");
    game->Wait(1);
    // The automated line keeps earning during the show, so the cash is compared with a small share
    // of the day and not with zero.
    EXPECT_LT(Cash(), oneDay / 100);
    EXPECT_EQ(finished, 0);

    game->Tap("DoubleTimeWarpIncomeWindow/Collect");
    game->Wait(4);
    EXPECT_NEAR(Cash(), oneDay, oneDay / 20);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Systems::Get<GameFlowSystem>()->IsSavingEnabled());
}

TEST_P(TimeWarpQuitTest, QuittingPaysItOnce) {
    ClaimWithShow();
    game->Wait(GetParam());
    game->Quit();
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
    LaunchToReady();
    EXPECT_NEAR(Cash(), oneDay, oneDay / 20);
    // The callback must have run once even though nobody tapped Collect.
    EXPECT_EQ(finished, 1);
}

// Before the blur, during it, and in the income window.
INSTANTIATE_TEST_SUITE_P(Seconds, TimeWarpQuitTest, testing::Values(0.1, 1.5, 4));

TEST_F(TimeWarpTest, IdleCashCollectedDuringAWarpLeavesSavingOffUntilTheWarpIsCollected) {
    game->Quit();
    LaunchToReady(3600);
    game->Run("until window IdleCashWindow");
    const double idle = Systems::Get<OfflineGainSystem>()->OfflineGainData().Value().TotalOfflineGain.mainValue;
    const double before = Cash();
    ASSERT_GT(idle, 0);

    // The warp closes the idle cash window, which pays it.
    ClaimWithShow();
    game->Run("until window DoubleTimeWarpIncomeWindow");
    game->Wait(1);
    EXPECT_NEAR(Cash(), before + idle, oneDay / 20);
    // The idle cash is paid by now, but the warp is still owed, so its payment must not switch
    // saving on early.
    EXPECT_FALSE(Systems::Get<GameFlowSystem>()->IsSavingEnabled());

    game->Tap("DoubleTimeWarpIncomeWindow/Collect");
    game->Wait(4);
    EXPECT_TRUE(Systems::Get<GameFlowSystem>()->IsSavingEnabled());
    EXPECT_NEAR(Cash(), before + idle + oneDay, oneDay / 20);
    EXPECT_EQ(finished, 1);
    const double collected = Cash();
    game->Quit();
    LaunchToReady();
    EXPECT_NEAR(Cash(), collected, oneDay / 100);
}
