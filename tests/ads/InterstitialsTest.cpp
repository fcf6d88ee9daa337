#include "ads/IVideoAd.h"
#include "ads/InterstitialSettings.h"
#include "engine/input/KeyCode.h"
#include "framework/events/EventsManager.h"
#include "rewards/kinds/EntitlementRewards.h"
#include "rewards/objectives/Objective.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "support/game/RewardsFixture.h"
#include "ui/animation/AnimationSystem.h"

namespace {

class InterstitialsTest : public RewardsFixture {
protected:
    InterstitialsTest() {
        Settings().ShowInterstitialAfterRewardClaim = true;
        SetRank(5);
    }

    static InterstitialSettings& Settings() { return *GameSettings::GetSetting<InterstitialSettings>(); }

    // Ends a reward's popup that long after the last.
    bool ShowsAdAfter(double seconds, bool popupAsksForOne = true) {
        game->Wait(seconds);
        bool started = false;
        const Subscription listener = EventsManager::AddListener<VideoStartedGameEvent>([&] { started = true; });
        EventsManager::SendEvent(ChestAnimationGameEvent(false, popupAsksForOne));
        return started;
    }
};

}  // namespace

TEST_F(InterstitialsTest, AreSpacedByClaimsAndByTime) {
    Settings().NumRewardClaimsWithoutInterstitial = 1;
    Settings().MinimumDelayBetweeenInsterstitialsSeconds = 3;
    EXPECT_FALSE(ShowsAdAfter(0));
    EXPECT_FALSE(ShowsAdAfter(0, false));
    EXPECT_TRUE(ShowsAdAfter(0));

    EXPECT_FALSE(ShowsAdAfter(0));
    EXPECT_FALSE(ShowsAdAfter(3.5)) << "the delay counts from the end of the last ad";
    EXPECT_FALSE(ShowsAdAfter(1));
    EXPECT_TRUE(ShowsAdAfter(0));
}

TEST_F(InterstitialsTest, SpareBeginnersAndThoseWhoPaid) {
    for (const int rank : {3, 4}) {
        SetRank(rank);
        EXPECT_FALSE(ShowsAdAfter(0));
    }
    SetRank(5);
    RemoveAdsReward().ClaimReward(std::nullopt, GainType::Purchased);
    EXPECT_FALSE(ShowsAdAfter(0));
}

TEST_F(InterstitialsTest, FollowAClaimedObjectiveAfterTheClubIsReloaded) {
    ReloadAtRank(5);
    Settings().ShowInterstitialAfterRewardClaim = true;
    int started = 0;
    const Subscription listener = EventsManager::AddListener<VideoStartedGameEvent>([&] { ++started; });
    const Ref<ObjectiveSystem> objectives = Systems::Get<ObjectiveSystem>();
    const ObjectivePtr objective = objectives->CurrentPrestigeObjectives.Items().front();
    objectives->CompleteAllCurrentObjectives();
    objective->ClaimReward(objective->ClaimVisualData(true));
    for (int i = 0; i < 10 && !started; ++i) {
        game->Wait(1);
        game->Key(KeyCode::Escape);
    }
    EXPECT_EQ(started, 1);
}
