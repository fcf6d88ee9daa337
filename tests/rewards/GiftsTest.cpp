/*
 * Checks two sets of gifts: free ones that come with a timer, chosen by rank and cycle, and a row
 * that is paid for with watched videos and leads to a main prize. The constructor loads small
 * tables of its own into the live settings, and the tests then claim through the two systems while
 * game time moves on. Progress in the row depends on its position, the number of videos watched
 * and a day-long timer, which start over together.
 */
#include "config/RemoteConfigDto.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "framework/events/EventsManager.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "rewards/gifts/FreeGiftsSettings.h"
#include "rewards/gifts/FreeGiftsSystem.h"
#include "rewards/gifts/GiftsForAdsSettings.h"
#include "rewards/gifts/GiftsForAdsSystem.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "support/SystemsFixture.h"
#include "support/game/RewardsFixture.h"

namespace {

using Gift = FreeGift::GiftState;

// Research 15, gold 5 and a wooden chest for ranks 1 to 3; a set that yields nothing; a second cycle for rank 2.
constexpr const char* FreeTable = R"({"free_gifts": {"Entries": [
    {"RankFrom": 1, "RankTo": 3, "Cycle": 0, "Points": 10,
     "Gifts": [{"RewardType": 2, "RewardAmount": 15}, {"RewardType": 3, "RewardAmount": 5},
               {"RewardType": 1, "BoxTypeId": "Wood"}]},
    {"RankFrom": 1, "RankTo": 9, "Cycle": 0, "Gifts": [{"RewardType": 0}]},
    {"RankFrom": 2, "RankTo": 2, "Cycle": 1, "Points": 5, "Gifts": [{"RewardType": 3, "RewardAmount": 1}]}]}})";

constexpr const char* VideoRow =
    R"({"gifts_for_ads": {"Cooldown": 24, "MainPrizeChestType": "Stone", "MainPrizePoints": 50,
    "SubRewards": [{"RewardType": 2, "RewardAmount": 20, "Points": 10}, {"RewardType": 0},
                   {"RewardType": 3, "RewardAmount": 5, "Points": 15}]}})";

class GiftsTest : public RewardsFixture {
protected:
    // Both tables go in before the wait, so that the tick which starts the row already finds the
    // gifts of this test.
    GiftsTest() {
        Table().LoadRemoteConfig("MainComp", RemoteConfigDto::Parse(FreeTable));
        Row().LoadRemoteConfig("MainComp", RemoteConfigDto::Parse(VideoRow));
        free = Systems::Get<FreeGiftsSystem>();
        videos = Systems::Get<GiftsForAdsSystem>();
        // The first tick starts the row.
        game->Wait(1.1);
    }

    static FreeGiftsSettings& Table() { return *AssemblyCompanySettings::Of("MainComp").FreeGifts; }
    static GiftsForAdsSettings& Row() { return *GameSettings::GetSetting<GiftsForAdsSettings>(); }
    static std::vector<Gift> States(const std::vector<FreeGift>& gifts) {
        std::vector<Gift> states;
        for (const FreeGift& gift : gifts) states.push_back(gift.State);
        return states;
    }
    static int Research() { return Company().ResearchPoints.Value(); }
    // One second more than the three hours of the free gift timer, then a little running time so
    // that a tick can notice that it is over.
    void WaitForTheTimer() { game->Away(3 * 3600 + 1), game->Wait(1.1); }

    Ref<FreeGiftsSystem> free;
    Ref<GiftsForAdsSystem> videos;
};

}  // namespace

TEST_F(GiftsTest, TheTableKeepsSetsThatGiveSomethingAndWrapsTheCycle) {
    ASSERT_EQ(Table().GiftsCollection().size(), 2u);
    const auto set = [](int rank, int cycle) { return Table().GetCurrentGifts(rank, cycle); };
    EXPECT_EQ(set(2, 0)->gifts.size(), 3u);
    // The table holds two cycles, 0 and 1, so 5 wraps to 5 % 2 = 1, where rank 2 has the set worth
    // 5 points.
    EXPECT_EQ(set(2, 5)->points, 5) << "cycle 5 of two is cycle 1";
    // The wrap goes by the cycles of the table and not by those of the rank: rank 1 has a set for
    // cycle 0 alone, yet cycle 1 is not turned into 0 for it.
    EXPECT_EQ(set(1, 1), nullptr);
    EXPECT_EQ(set(4, 0), nullptr);

    expectedErrors = 1;
    Table().LoadRemoteConfig("MainComp", RemoteConfigDto::Parse("{}"));
    EXPECT_EQ(Table().GiftsCollection().size(), 2u) << "a missing section keeps the table";
    EXPECT_EQ(FreeGiftsSettings().GetCurrentGifts(1, 0), nullptr);
}

TEST_F(GiftsTest, AFreeGiftComesWithEachTimerAndTheTiersGoRound) {
    EXPECT_EQ(States(free->GetCurrentGifts()), (std::vector{Gift::ToBeClaimed, Gift::Locked, Gift::Locked}));
    EXPECT_EQ(free->RewardsToBeClaimedAmount(), 1);

    ASSERT_TRUE(free->TryClaimNextFreeGift());
    EXPECT_EQ(Research(), 15);
    EXPECT_EQ(free->CurrentRewardTier(), 1);
    EXPECT_NEAR(free->NextRewardRemainingTime().TotalHours(), 3, 0.01);
    EXPECT_EQ(free->RewardsToBeClaimedAmount(), 0);
    // A refused claim must change nothing: the research stays at 15 and the tier at 1, as the next
    // two lines check.
    EXPECT_FALSE(free->TryClaimNextFreeGift()) << "the timer runs";
    EXPECT_EQ(Research(), 15);
    EXPECT_EQ(free->CurrentRewardTier(), 1);

    WaitForTheTimer();
    ASSERT_TRUE(free->TryClaimNextFreeGift());
    EXPECT_EQ(Gold().Value(), 5);
    WaitForTheTimer();
    ASSERT_TRUE(free->TryClaimNextFreeGift());
    // Three gifts make three tiers, so the third claim takes the tier from 2 back to 0.
    EXPECT_EQ(free->CurrentRewardTier(), 0);
    EXPECT_EQ(free->CurrentRewardCycle(), 3);
    EXPECT_EQ(GameSettings::GetSetting<PlayerStats>()->GetIntValue(CollectedValueType::CollectFreeGifts,
                                                                   CollectedContainerType::Total),
              3);

    LaunchToReady();
    EXPECT_EQ(Systems::Get<FreeGiftsSystem>()->CurrentRewardTier(), 0);
    EXPECT_EQ(States(Systems::Get<FreeGiftsSystem>()->GetCurrentGifts()),
              (std::vector{Gift::ToBeClaimed, Gift::Locked, Gift::Locked}));
}

TEST_F(GiftsTest, ARankWithoutASetHasNoGifts) {
    // The set for ranks 1 to 9 would cover rank 5, but it yields nothing and was dropped on
    // loading. The one that is left for cycle 0 ends at rank 3.
    SetRank(5);
    EXPECT_TRUE(free->GetCurrentGifts().empty());
    EXPECT_EQ(free->RewardsToBeClaimedAmount(), 0);
    EXPECT_FALSE(free->TryClaimNextFreeGift());
    // The refused claim did not use up the free gift of the timer, which is still there to be
    // taken.
    EXPECT_EQ(Systems::Get<RecurringFreeRewardSystem>()->SeasonPassFreeGifts()->NumberOfRewards().Value(), 1);
}

TEST_F(GiftsTest, AChestGiftIsDrawnAnewEachTimeItComesRound) {
    // The chest is the third gift of the set. The test keeps the chest and its present contents,
    // since granting it must replace them in the same object.
    const auto chest = std::dynamic_pointer_cast<BoxReward>(Table().GetCurrentGifts(1, 0)->gifts[2].GetReward());
    ASSERT_TRUE(chest);
    const RewardList before = chest->Rewards();
    ASSERT_FALSE(before.empty());
    FreeGift{chest, 10, Gift::ToBeClaimed}.Grant();
    EXPECT_NE(chest->Rewards().front(), before.front());
}

TEST_F(GiftsTest, EveryVideoCountsTowardsTheMainPrizeUpToTen) {
    ASSERT_EQ(videos->GetCurrentGifts().SubGifts.size(), 2u) << "an entry without a reward is left out";
    EXPECT_EQ(videos->GetCurrentGifts().MainGift->State, Gift::Locked);

    RewardFeeAdd elsewhere(VideoPlacement::Video_FreeTimeWarp, AdRewardType::TimeWarp);
    elsewhere.TryToPayFee({});
    game->Wait(2);
    LetVideos(false);
    elsewhere.TryToPayFee([] {}, [] {});
    game->Wait(2);
    EXPECT_EQ(videos->CurrentNumOfAdsWatched(), 1) << "only the watched one";

    // One video is counted already, so ten more would make 11; the count stops at 10.
    for (int i = 0; i < 10; ++i) EventsManager::SendEvent(GiftsForAdsSystem::AdWatched());
    EXPECT_EQ(videos->CurrentNumOfAdsWatched(), 10);
    EXPECT_EQ(videos->GetCurrentGifts().MainGift->State, Gift::ToBeClaimed);
    EXPECT_EQ(videos->RewardsToBeClaimedAmount(), 2);

    // Videos have been off since the failed attempt above, so they are allowed again before the
    // prize is claimed.
    LetVideos(true);
    videos->TryClaimMainPrize();
    game->Wait(2);
    EXPECT_TRUE(videos->MainPrizeClaimed());
    EXPECT_EQ(videos->GetCurrentGifts().MainGift->State, Gift::Claimed);
}

TEST_F(GiftsTest, EachGiftOfTheRowTakesAWatchedVideo) {
    LetVideos(false);
    videos->TryClaimNextReward();
    game->Wait(2);
    // A video that fails must leave the row where it was, with its first gift still to be had and
    // no research paid.
    EXPECT_EQ(videos->CurrentReward(), 0);
    EXPECT_EQ(Research(), 0);
    EXPECT_TRUE(IsOpen("GeneralInfoWindow"));

    LetVideos(true);
    videos->TryClaimNextReward();
    game->Wait(2);
    videos->TryClaimNextReward();
    game->Wait(2);
    EXPECT_EQ(Research(), 20);
    EXPECT_EQ(Gold().Value(), 5);
    EXPECT_EQ(videos->CurrentReward(), 2);
    // The videos that pay for the gifts count towards the main prize as well: two gifts, two
    // videos.
    EXPECT_EQ(videos->CurrentNumOfAdsWatched(), 2);
    EXPECT_EQ(States(videos->GetCurrentGifts().SubGifts), (std::vector{Gift::Claimed, Gift::Claimed}));

    videos->TryClaimNextReward();
    // Half a second is enough for a started video to show its lock, so a closed view here means
    // that none was started.
    game->Wait(0.5);
    EXPECT_FALSE(IsOpen("LockView")) << "nothing is left to watch for";
}

TEST_F(GiftsTest, TheRowStartsOverWhenItsDayIsOver) {
    // The cooldown of the row is given in hours: 24 * 3600 = 86400 seconds.
    EXPECT_EQ(videos->RefreshRewardTimeInSeconds(), 86400);
    EXPECT_NEAR(videos->NextRewardRemainingTime().TotalHours(), 24, 0.01);
    videos->TryClaimNextReward();
    game->Wait(2);
    ASSERT_EQ(videos->CurrentReward(), 1);

    // Opened after the first claim, so that it holds just the events sent from here on.
    const EventLog<GiftsForAdsSystem::RefreshGiftsForAds> redrawn;
    game->Away(86400);
    game->Wait(1.1);
    EXPECT_EQ(videos->CurrentReward(), 0);
    EXPECT_EQ(videos->CurrentNumOfAdsWatched(), 0);
    EXPECT_FALSE(redrawn.empty());
    // The new day is counted from the refresh, so nearly the full 24 hours are left again.
    EXPECT_NEAR(videos->NextRewardRemainingTime().TotalHours(), 24, 0.01);

    // The timer goes on over a relaunch: an hour later 24 - 1 = 23 hours are left.
    LaunchToReady(3600);
    EXPECT_NEAR(Systems::Get<GiftsForAdsSystem>()->NextRewardRemainingTime().TotalHours(), 23, 0.01);
}
