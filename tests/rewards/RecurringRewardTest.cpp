/*
 * Checks how a stacked reward refills over time, how its count survives a restart and which
 * reminders it leaves pending. The fixture's timer is claimed from, sent forward by whole or half
 * periods and rebuilt over the same stored keys, while the free box test uses the game's own timer
 * and reads the notification queue. The table at the end tests the crediting arithmetic alone,
 * without a running game.
 */
#include "engine/core/Time.h"
#include "platform/notifications/LocalNotifications.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "rewards/recurring/RecurringRewardWithNotifications.h"
#include "save/SaveSystem.h"
#include "support/game/RewardsFixture.h"
#include "ui/localization/Localize.h"

namespace {

class RecurringRewardTest : public RewardsFixture {
protected:
    static constexpr float Period = 1000;

    // Under keys that no timer of the game uses. Starting it again is what a relaunch does.
    void Start(int cap, float period = Period) {
        timer.reset();
        timer.emplace(period, cap, PrefsKeysEnum::DisableInterstitials,
                      PrefsKeysEnum::SeasonPassPremiumPassObjectiveRefill);
    }
    // The extra 1.1 s gives the running timer a moment to credit what fell due while away; at
    // 0.0011 of a period it stays inside the 0.01 tolerance of the checks.
    void Pass(double periods) {
        game->Away(periods * Period);
        game->Wait(1.1);
    }
    int Count() const { return timer->NumberOfRewards().Value(); }
    // Valid only below the cap: a full timer has no next reward, and value() would throw.
    double PeriodsLeft() const { return timer->TimeToNextReward().value().TotalSeconds() / Period; }

    std::optional<RecurringReward> timer;
};

}  // namespace

TEST_F(RecurringRewardTest, StartsFullAndRefillsByWholePeriods) {
    Start(5);
    EXPECT_EQ(Count(), 5);
    EXPECT_FALSE(timer->TimeToNextReward());

    timer->Claim();
    Pass(0.5);
    for (int i = 0; i < 4; ++i) timer->Claim();
    EXPECT_NEAR(PeriodsLeft(), 0.5, 0.01) << "only the first claim starts the period";

    // By now 3.5 periods have passed since the first claim. Three rewards are credited and the odd
    // half is dropped, so a whole period is left to wait, not half of one.
    Pass(3);
    EXPECT_EQ(Count(), 3);
    EXPECT_NEAR(PeriodsLeft(), 1, 0.01);
    timer->SetTimeScale(2);
    EXPECT_NEAR(PeriodsLeft(), 0.5, 0.01);
    Pass(100);
    EXPECT_EQ(Count(), 5);
}

TEST_F(RecurringRewardTest, ACreditIsStoredWithItsStamp) {
    Start(3);
    for (int i = 0; i < 3; ++i) timer->Claim();
    Pass(1.5);
    // With the count stored but the old stamp kept, the restarted timer would credit the same 1.5
    // periods again and show 2.
    Start(3);
    EXPECT_EQ(Count(), 1);
    EXPECT_NEAR(PeriodsLeft(), 1, 0.01);
}

TEST_F(RecurringRewardTest, APeriodOfZeroStaysWithinTheCap) {
    Start(2, 0);
    timer->Claim();
    game->Wait(2.1);
    EXPECT_EQ(Count(), 2);
}

// The event club's free box reminds the player when the next box is due and, with none left, a period after that.
TEST_F(RewardsFixture, TheEventsFreeBoxRemindsOfTheNextBoxAndOfTheOneAfterWhenNoneIsLeft) {
    const Ref<RecurringReward> box =
        Systems::Get<RecurringFreeRewardSystem>()->GetRecurringReward(RecurringRewardType::FreeBoxEvent);
    ASSERT_TRUE(dynamic_cast<const RecurringRewardWithNotifications*>(box.Get()));
    ASSERT_EQ(box->MaxStackedAmount(), 2);
    const double period = box->RefreshRewardTimeInSeconds();
    // Offsets from now, in periods, with the texts they show.
    const auto reminders = [] {
        std::vector<std::pair<double, std::string>> found;
        for (const LocalNotifications::Notification& pending : LocalNotifications::Pending())
            if (pending.title == Localize::Text("notifications_free_box_title"))
                found.emplace_back(pending.fireTime - Time::UnixTime(), pending.text);
        // Pairs sort by offset first, so index 0 is the reminder due soonest.
        std::ranges::sort(found);
        return found;
    };
    EXPECT_TRUE(reminders().empty()) << "a full stack";

    box->Claim();
    ASSERT_EQ(reminders().size(), 1);
    EXPECT_NEAR(reminders()[0].first, period, 2);
    EXPECT_EQ(reminders()[0].second, Localize::Text("notifications_free_box_text"));

    // The second claim does not restart the period begun by the first, so the reminders fall half
    // a period and one and a half periods from now.
    game->Away(period / 2);
    box->Claim();
    auto both = reminders();
    ASSERT_EQ(both.size(), 2) << "none left";
    EXPECT_NEAR(both[0].first, period / 2, 2);
    EXPECT_NEAR(both[1].first, period * 1.5, 2);

    const Ref<Localize> localize = GameSettings::GetSetting<Localize>();
    localize->UseLanguage(localize->GetLanguage("Spanish"));
    // The lambda matches titles in the current language, so a reminder still carrying another
    // wording would not be counted.
    both = reminders();
    ASSERT_EQ(both.size(), 2) << "in the new language";
    EXPECT_EQ(both[0].second, Localize::Text("notifications_free_box_text"));
    EXPECT_NE(both[0].second, "notifications_free_box_text");
    localize->UseLanguage(Localize::DefaultLanguage());

    // Within a minute of the due time the first reminder would come too late to be news.
    game->Away(period / 2 - 30);
    box->Refresh();
    both = reminders();
    ASSERT_EQ(both.size(), 1);
    // The later reminder stood at 1.5 periods, and half a period less 30 s has gone by since.
    EXPECT_NEAR(both[0].first, period + 30, 2);
}

TEST(RecurringRewardCreditTest, ExactlyTwoPeriodsAreOneRewardAndEveryWholePeriodPastThemCounts) {
    // Up to and including one period nothing is credited, and up to and including two, one reward.
    // Past that the whole periods count, up to the cap: 2000 s of 1000 s gives 1, 2000.5 s gives
    // 2, and 9000 s stops at the cap of 5. Negative elapsed time gives 0, and a period of zero
    // fills the cap.
    const struct {
        double elapsed, period;
        int cap, credited;
    } cases[] = {
        {1000, 1000, 5, 0},    {1000.5, 1000, 5, 1}, {1999.9, 1000, 5, 1}, {2000, 1000, 5, 1},  {2000.5, 1000, 5, 2},
        {3000, 1000, 5, 3},    {3999, 1000, 5, 3},   {9000, 1000, 5, 5},   {14400, 7200, 1, 1}, {14400, 7200, 9, 1},
        {14400.5, 7200, 9, 2}, {21600, 7200, 9, 3},  {-50, 1000, 5, 0},    {0.5, 0, 3, 3},
    };
    for (const auto& each : cases)
        EXPECT_EQ(RecurringReward::CreditedRewards(each.elapsed, each.period, each.cap), each.credited)
            << each.elapsed << " s of " << each.period << " s periods";
}
