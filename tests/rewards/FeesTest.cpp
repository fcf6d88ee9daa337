/*
 * Pays several kinds of fees and checks both the answer given and what is left of the balance,
 * stack or spin count. Pay joins the two callbacks of a fee into one string, which tells a payment
 * from a refusal, from silence and from a double answer. LetVideos sets whether videos succeed,
 * and game time must pass before their answer arrives.
 */
#include "ads/IVideoAd.h"
#include "framework/events/EventsManager.h"
#include "rewards/fees/RecurringRewardFee.h"
#include "rewards/fees/RewardFees.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "save/SaveSystem.h"
#include "support/game/RewardsFixture.h"

namespace {

class FeesTest : public RewardsFixture {
protected:
    // "paid", "failed", both or neither.
    std::string Pay(IRewardFee& fee, double wait = 0) {
        // Cleared first, so that the answer to an earlier payment is not read as this one's. The
        // callbacks append, so a fee that answered twice would give "paidpaid" and fail the
        // comparison.
        _answers.clear();
        fee.TryToPayFee([this] { _answers += "paid"; }, [this] { _answers += "failed"; });
        game->Wait(wait);
        return _answers;
    }

    RewardFeeAdd video{VideoPlacement::Video_FreeTimeWarp, AdRewardType::TimeWarp};

private:
    // A member and not a local of Pay, because a callback may still come after Pay has returned.
    std::string _answers;
};

}  // namespace

TEST_F(FeesTest, TheExactPricePaysAndOneLessTakesNothing) {
    RewardFeeHardCurrency gold(20, "item", ItemCategory::Chest);
    RewardFeeResearch research(20, "item", ItemCategory::Chest);
    const std::pair<IRewardFee&, ReactiveProperty<int>&> cases[] = {{gold, Gold()},
                                                                    {research, Company().ResearchPoints}};
    for (const auto& [fee, balance] : cases) {
        balance.SetValue(20);
        EXPECT_EQ(Pay(fee), "paid");
        EXPECT_EQ(balance.Value(), 0);
        balance.SetValue(19);
        EXPECT_NE(Pay(fee), "paid");
        EXPECT_EQ(balance.Value(), 19);
    }
}

TEST_F(FeesTest, AStackPaysUntilItIsEmpty) {
    RewardFeeWithStack fee(std::make_shared<RewardFeeHardCurrency>(5, "item", ItemCategory::TimeWarp),
                           PrefsKeysEnum::FreeGiftsAmount);
    // Exactly one price in gold: the stacked item must leave the 5 alone, and the payment after it
    // takes them.
    Gold().SetValue(5);
    fee.SetNumItems(1);
    EXPECT_EQ(fee.FeeType(), RewardFeeType::Free);
    EXPECT_EQ(Pay(fee), "paid");
    EXPECT_EQ(Gold().Value(), 5);
    EXPECT_EQ(fee.FeeType(), RewardFeeType::HardCurrencyPurchase);
    EXPECT_EQ(Pay(fee), "paid");
    EXPECT_EQ(Gold().Value(), 0);
}

TEST_F(FeesTest, AVideoLocksTheScreenPaysEvenIfItsFeeIsGoneAndIsSaved) {
    // This fee is a temporary, destroyed at the end of the statement while the video still has to
    // play, so the payout must not depend on it.
    std::make_unique<RewardFeeAdd>(video)->TryToPayFee([] { Gold().SetValue(5); });
    game->Wait(0.5);
    EXPECT_TRUE(IsOpen("LockView"));
    game->Wait(1.5);
    EXPECT_FALSE(IsOpen("LockView"));
    LaunchToReady();
    EXPECT_EQ(Gold().Value(), 5);
}

TEST_F(FeesTest, AFailedVideoTakesNothingAndLeavesNothingLocked) {
    const auto spins = Systems::Get<RecurringFreeRewardSystem>()->GetRecurringReward(RecurringRewardType::BigTimeWarp);
    RecurringRewardFeeWithAd fee(RecurringRewardType::BigTimeWarp, VideoPlacement::Video_FreeTimeWarp,
                                 AdRewardType::TimeWarp, false);
    LetVideos(false);
    EXPECT_EQ(Pay(fee, 2), "failed");
    EXPECT_EQ(spins->NumberOfRewards().Value(), 1);
    EXPECT_FALSE(IsOpen("LockView"));

    LetVideos(true);
    EXPECT_EQ(Pay(fee, 2), "paid");
    // The failure left the one spin in place and the payment spent it, so this try finds nothing
    // to take.
    EXPECT_EQ(Pay(fee), "failed");

    LetVideos(false);
    video.TryToPayFee({});
    game->Wait(2);
    EXPECT_TRUE(IsOpen("GeneralInfoWindow"));
}

TEST_F(FeesTest, InterstitialsAreMixedInByTheRatioAndServeAsAFallback) {
    std::vector<std::string> shown;
    const Subscription listener =
        EventsManager::AddListener<VideoStartedGameEvent>([&](const auto& ad) { shown.push_back(ad.AdType); });
    RewardFeeAdd::SetInterstitialRewardedRatio(0.5f);
    // At a ratio of 0.5 the four payments alternate between the two kinds. The failing fifth adds
    // one of each, since the interstitial is tried after the video.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pay(video, 1.5), "paid");
    LetVideos(false);
    EXPECT_EQ(Pay(video, 4), "failed");
    EXPECT_THAT(shown, testing::ElementsAre("video", "video_int", "video", "video_int", "video", "video_int"));
    EXPECT_FALSE(IsOpen("LockView"));
}
