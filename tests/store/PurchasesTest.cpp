#include <fstream>

#include "config/DebugSettings.h"
#include "economy/boosters/BoosterSettings.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/Time.h"
#include "flow/GameFlowSystem.h"
#include "rewards/fees/RewardFees.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "sdk/businesslogic/RevenueSteps.h"
#include "sdk/core/Core.h"
#include "sdk/core/activity/ActivityService.h"
#include "sdk/ui/Hierarchy.h"
#include "sdk/ui/IUIService.h"
#include "sdk/ui/predefined/ActivityWindow.h"
#include "sdk/ui/predefined/PredefinedWindows.h"
#include "sdk/ui/windows/Window.h"
#include "store/StoreFixture.h"
#include "store/items/HardCurrencyStoreItem.h"
#include "store/offers/SpecialOfferInApp.h"
#include "store/offers/SpecialOfferSystem.h"
#include "store/purchases/IStoreFacade.h"
#include "store/purchases/PurchaseFees.h"
#include "ui/localization/Localize.h"

namespace {

namespace fs = std::filesystem;

constexpr double Day = 86400;

class PurchasesTest : public StoreFixture {
protected:
    static bool AllFinished() {
        return !Shop().Purchases().empty() && IStoreFacade::Current()->UnfinishedPurchases().empty();
    }
    static int HeldTimeWarps() {
        return dynamic_cast<HardCurrencyStackStoreItem&>(*Item("TimeWarp4H")).GetRewardFeeWithStack().NumItems();
    }
    static float SiteMultiplier() { return Company().GetAssemblySite(0)->GetAssemblyTrain().BoosterMultiplier.Value(); }
    static float WarpScale() {
        return Systems::Get<RecurringFreeRewardSystem>()
            ->GetRecurringReward(RecurringRewardType::SmallTimeWarp)
            ->TimeScale();
    }
    void Buy(std::string_view item) {
        Shop().Script(Billing::Outcome::Approve);
        const std::size_t before = Shop().Purchases().size();
        Item(item)->TryToClaim();
        game->Until("the purchase", [&] { return Shop().Purchases().size() > before && AllFinished(); });
    }
};

}  // namespace

TEST_F(PurchasesTest, AKillAtAnyStepGrantsExactlyOnce) {
    game->Quit();
    LaunchToReady();
    // What a kill leaves behind: the folder as it is between two frames.
    const fs::path profile = options.profile;
    const fs::path remains = profile.string() + "-killed";
    fs::create_directories(remains);
    std::vector<fs::path> kills;
    // Its files, that is: the socket that a second launch hands links over is no file to copy.
    const auto keep = [&] {
        kills.push_back(remains / std::to_string(kills.size()));
        fs::create_directories(kills.back());
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(profile)) {
            const fs::path target = kills.back() / fs::relative(entry.path(), profile);
            if (entry.is_directory()) fs::create_directories(target);
            if (entry.is_regular_file()) fs::copy_file(entry.path(), target);
        }
    };

    Shop().Script(Billing::Outcome::Approve);
    Item("WelcomeOfferSmall")->TryToClaim();
    // With a save under way, which must not take half of the reward to the disk.
    Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
    while (!AllFinished() && kills.size() < 30) {
        game->Step();
        if (!Shop().Purchases().empty()) keep();
    }
    ASSERT_GE(kills.size(), 2u);
    // And a kill between the save and the ledger's last word.
    keep();
    fs::copy_file(kills.front() / "purchases.json", kills.back() / "purchases.json",
                  fs::copy_options::overwrite_existing);

    for (const fs::path& kill : kills) {
        SCOPED_TRACE(kill);
        options.profile = kill;
        LaunchToReady();
        game->Until("the purchase", AllFinished);
        EXPECT_EQ(Gold().Value(), 300);
        EXPECT_EQ(HeldTimeWarps(), 2);
    }
    options.profile = profile;
    Launch();
    fs::remove_all(remains);
}

TEST_F(PurchasesTest, AStartRemovesTheDraftsOfALedgerWriteThatWasKilled) {
    game->Quit();
    const fs::path profile = options.profile;
    std::ofstream(profile / "purchases.json.draft-Q7x2Lm") << "[{";
    LaunchToReady();
    EXPECT_FALSE(fs::exists(profile / "purchases.json.draft-Q7x2Lm"));
    EXPECT_TRUE(Shop().Purchases().empty());
}

// A ledger that cannot be written (a full disk, say) takes no money, and the player hears why nothing came.
TEST_F(PurchasesTest, APurchaseWhoseLedgerCannotBeWrittenPaysNothingAndSaysSo) {
    const fs::path ledger = options.profile / "purchases.json";
    fs::remove(ledger);
    // The ledger's new version cannot take the place of a folder, as it cannot be written onto a full disk.
    fs::create_directory(ledger);
    // The error that the ledger logs.
    expectedErrors = 1;
    Shop().Script(Billing::Outcome::Approve);
    Item("Gold1")->TryToClaim();
    game->Run("until text " + Localize::Text("purchase_not_recorded").substr(0, 20));
    EXPECT_EQ(Gold().Value(), 0);
    EXPECT_TRUE(Shop().Purchases().empty());
    fs::remove(ledger);
}

TEST_F(PurchasesTest, OnlyAConfirmedPurchasePaysAndNoneLeavesALock) {
    OpenStore(StoreSectionType::HardCurrency);
    Press("Gold1");
    Press("Cancel");
    EXPECT_EQ(Gold().Value(), 0);
    EXPECT_FALSE(IsOpen("LockView"));

    // A shop that never answers leaves the store within reach while the game waits for it.
    Shop().Script(Billing::Outcome::NeverAnswer);
    Press("Gold1");
    EXPECT_FALSE(IsOpen("LockView"));
    EXPECT_NO_THROW(game->Locate("Close"));
    game->Wait(TryBuyInAppCommand::TimeoutSeconds + 1);

    // Confirmed after the game has stopped waiting.
    Press("Gold1");
    game->Wait(TryBuyInAppCommand::TimeoutSeconds + 1);
    Press("Confirm");
    EXPECT_EQ(Gold().Value(), 100);
    DismissRewards();

    GameSettings::GetSetting<DebugSettings>()->storeSingedIn = false;
    Press("Gold1");
    EXPECT_TRUE(IsOpen("GeneralInfoWindow"));
    EXPECT_EQ(Gold().Value(), 100);
}

TEST_F(PurchasesTest, EachPurchaseCountsOnceTowardsThePlayersRevenue) {
    const auto revenue = [] { return Helvanta::BusinessLogic::LifetimeRevenue("ZV_LIFETIME_IAP_REVENUE").Revenue(); };
    ASSERT_EQ(revenue(), 0);
    Buy("Gold1");
    EXPECT_DOUBLE_EQ(revenue(), 0.99);

    // A relaunch finds the purchase finished and does not count it again.
    game->Quit();
    LaunchToReady();
    Buy("Gold1");
    EXPECT_DOUBLE_EQ(revenue(), 1.98);
}

// A subscription's own purchase is no revenue; each renewal that the shop charges is, once, until it is cancelled.
TEST_F(PurchasesTest, ASubscriptionRenewsOnItsPeriodAndEachRenewalCounts) {
    const auto revenue = [] { return Helvanta::BusinessLogic::LifetimeRevenue("ZV_LIFETIME_IAP_REVENUE").Revenue(); };
    const auto active = [] { return StoreItemSettings::Current().IsAnySubscriptionActive(); };
    Shop().Script(Billing::Outcome::Approve);
    Item("SupremePassMonth")->Fee()->TryToPayFee({});
    game->Until("the pass", active);
    EXPECT_EQ(revenue(), 0);

    game->Quit();
    LaunchToReady(30 * Day + 60);
    game->Wait(2);
    EXPECT_TRUE(active());
    EXPECT_NEAR(Shop().SecondsLeft("SUB_SupremePassMonth"), 30 * Day - 60, 120);
    EXPECT_DOUBLE_EQ(revenue(), 14.99);
    game->Wait(2);
    EXPECT_DOUBLE_EQ(revenue(), 14.99);

    Shop().CancelRenewal("SUB_SupremePassMonth");
    game->Quit();
    LaunchToReady(30 * Day);
    game->Wait(2);
    EXPECT_FALSE(active());
    EXPECT_DOUBLE_EQ(revenue(), 14.99);
}

// The save lists what it was paid for by the shop's token, and a second device that took it from the cloud has a
// ledger of its own. Its first purchase, made within the same second of the clock as the first device's, is paid.
TEST_F(PurchasesTest, ASecondDeviceOnTheSameSaveIsPaidForAPurchaseInTheSameSecondAsTheFirsts) {
    const double askedAt = Time::UnixTime();
    Buy("Gold1");
    ASSERT_EQ(Gold().Value(), 100);
    game->Quit();

    fs::remove(options.profile / "purchases.json");
    LaunchToReady();
    ASSERT_EQ(Gold().Value(), 100);
    Time::ShiftWallClock(askedAt - Time::UnixTime());
    Buy("Gold1");
    EXPECT_EQ(Gold().Value(), 200);
}

TEST_F(PurchasesTest, TheActivityWindowTakesTheInputFromTheYesUntilTheRewardAndNeverWaitsForTheDisk) {
    const Ref<Helvanta::IActivityService> activity = Core::GetService<Helvanta::IActivityService>();
    auto& window = dynamic_cast<Helvanta::UI::Window&>(
        *Core::GetService<Helvanta::UI::IUIService>()->PredefinedWindows()->ActivityWindow());
    int shown = 0;
    int hidden = 0;
    const Subscription countShows = window.WillShow.Subscribe([&] { ++shown; });
    const Subscription countHides = window.Hidden.Subscribe([&] { ++hidden; });
    bool heldAtTheReward = false;
    const Subscription reward = Gold().Subscribe([&](int) { heldAtTheReward = activity->IsEntered(); });

    // A no from the player or from the shop never brings it up.
    OpenStore(StoreSectionType::HardCurrency);
    Press("Gold1");
    Press("Cancel");
    Shop().Script(Billing::Outcome::Decline);
    Press("Gold1");
    EXPECT_EQ(shown, 0);

    // Idle cash that waits behind the store keeps saving off until the player has taken it: the reward must not wait
    // for the disk under the activity window, or nothing could ever be tapped again.
    Subscription idleCash = Systems::Get<GameFlowSystem>()->HoldSaving("the idle cash");
    Press("Gold1");
    Press("Confirm");
    EXPECT_EQ(Gold().Value(), 100);
    EXPECT_TRUE(heldAtTheReward);
    EXPECT_FALSE(activity->IsEntered());
    EXPECT_FALSE(AllFinished());
    DismissRewards();
    Press("Close");
    EXPECT_FALSE(IsOpen("StoreWindow"));
    idleCash.Dispose();
    game->Until("the purchase", [] { return AllFinished(); });

    // Restoring holds it until the restored purchases are written.
    IStoreFacade::Current()->RestorePurchases();
    EXPECT_TRUE(activity->IsEntered());
    game->Wait(1);
    EXPECT_FALSE(activity->IsEntered());
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 2);
    EXPECT_TRUE(window.IsHidden());
}

TEST_F(PurchasesTest, APaymentUnderWayIsCoveredByTheActivityWindowAloneAndTheSheetByNothing) {
    const auto& window = dynamic_cast<const Helvanta::UI::Window&>(
        *Core::GetService<Helvanta::UI::IUIService>()->PredefinedWindows()->ActivityWindow());
    const auto covered = [&] { return window.IsVisible() || window.IsShowing(); };
    // Two blockers would dim the screen twice and grey the activity's ring.
    bool locked = false;
    game->Watch([&](bool) { locked = locked || IsOpen("LockView"); });
    Shop().SetPaymentSeconds(3);
    OpenStore(StoreSectionType::HardCurrency);

    Press("Gold1");
    EXPECT_TRUE(IsOpen("PurchaseConfirmationWindow"));
    EXPECT_FALSE(covered());
    Press("Confirm");
    ASSERT_TRUE(covered());
    const auto& shown = Core::GetService<Helvanta::UI::IUIService>()->GetHierarchy().VisibleWindows();
    EXPECT_EQ(shown.back().Get(), &window);
    EXPECT_THROW(game->Locate("Close"), PlaytestFailure) << "the store is out of reach while the shop takes its time";
    // The back key meets the activity window first, which keeps it from the store and from the quit question.
    game->Key(KeyCode::Escape);
    game->Wait(0.6);
    EXPECT_TRUE(covered());
    EXPECT_TRUE(IsOpen("StoreWindow"));
    EXPECT_FALSE(IsOpen("YesNoPopup"));
    game->Until("the reward", [] { return Gold().Value() == 100; });
    game->Wait(0.6);
    EXPECT_FALSE(covered());
    EXPECT_FALSE(locked);
}

TEST_F(PurchasesTest, RestoringGivesBackWhatLastsAndNothingElse) {
    const auto booster = [] { return GameSettings::GetSetting<BoosterSettings>()->GetLineBooster("Category0Id1"); };
    dynamic_cast<LineBoostInApp&>(*Item("LineBoost")).SetLine("Category0Id1");
    for (const char* item : {"LineBoost", "Gold1", "WelcomeOfferSmall"}) Buy(item);
    EXPECT_TRUE(booster()->Permanent());

    Gold().SetValue(0);
    booster()->SetPermanentState(false);
    IStoreFacade::Current()->RestorePurchases();
    game->Wait(1);
    EXPECT_TRUE(booster()->Permanent());
    EXPECT_EQ(Gold().Value(), 0);
    EXPECT_EQ(HeldTimeWarps(), 2);
}

TEST_F(PurchasesTest, ASubscriptionGivesItsBenefitsSurvivesARestartAndEndsOnTime) {
    SetRank(4);
    const float plain = SiteMultiplier();
    const float boosted = plain * static_cast<float>(Company().GetBooster().BoosterMaxMultiplier());
    OpenStore(StoreSectionType::Subscriptions);
    for (const char* button : {"SupremePass", "Subscribe", "Confirm"}) Press(button);
    game->Run("until window SupremePassWelcomeWindow");
    game->Wait(0.6);
    Press("SupremePassWelcomeWindow/Claim");
    EXPECT_EQ(Gold().Value(), 50);
    EXPECT_EQ(HeldTimeWarps(), 1);
    EXPECT_EQ(SiteMultiplier(), boosted);

    // Failing to buy another takes nothing away.
    Shop().Script(Billing::Outcome::Decline);
    Item("SupremePassYear")->Fee()->TryToPayFee({});
    game->Wait(0.5);
    EXPECT_EQ(WarpScale(), 2);

    // Cancelled in the shop, it runs out after three days of trial and a week.
    Shop().CancelRenewal("SUB_SupremePass");
    game->Quit();
    LaunchToReady(10 * Day - 90);
    EXPECT_EQ(SiteMultiplier(), boosted);
    EXPECT_EQ(WarpScale(), 2);
    game->Wait(95);
    EXPECT_FALSE(StoreItemSettings::Current().IsAnySubscriptionActive());
    EXPECT_EQ(SiteMultiplier(), plain);
    EXPECT_EQ(WarpScale(), 1);

    // One that is not on offer counts too.
    Shop().Script(Billing::Outcome::Approve);
    Item("SupremePassYear")->Fee()->TryToPayFee({});
    game->Until("the pass", [&] { return SiteMultiplier() == boosted; }, 5);
}

TEST_F(PurchasesTest, TheThreePassWindowSellsThePeriodThatWasChosen) {
    StoreItemSettings::SetSubscriptionsWindowTestVersion(1);
    OpenSubscriptionOffer();
    game->Wait(0.6);
    Press("Subscribe1");
    Press("Confirm");
    game->Until("the pass", [] { return StoreItemSettings::Current().IsAnySubscriptionActive(); });
    EXPECT_NEAR(Shop().SecondsLeft("SUB_SupremePassMonth"), 30 * Day, 60);
    EXPECT_EQ(Shop().SecondsLeft("SUB_SupremePass"), 0);
    EXPECT_EQ(Shop().SecondsLeft("SUB_SupremePassYear"), 0);
    StoreItemSettings::SetSubscriptionsWindowTestVersion(-1);
}

TEST_F(PurchasesTest, AnOfferRunsFromItsRankForAWhileAndComesBackUntilBought) {
    const Ref<SpecialOfferSystem> offers = Systems::Get<SpecialOfferSystem>();
    const auto start = [&] { return offers->TryDisplayNewOffers(OfferDisplayType::ShowWindow); };
    EXPECT_EQ(start(), 0);
    SetRank(4);
    EXPECT_EQ(start(), 1);
    EXPECT_TRUE(offers->AnySpecialOfferAvailable().Value());

    game->Away(2 * Day);
    game->Wait(2);
    EXPECT_FALSE(offers->AnySpecialOfferAvailable().Value());
    EXPECT_FALSE(IsOpen("SpecialOfferWindow"));
    EXPECT_EQ(start(), 0);

    game->Away(3 * Day);
    EXPECT_EQ(start(), 1);
    game->Wait(0.6);
    Press("Buy");
    Press("Confirm");
    DismissRewards();
    EXPECT_EQ(Gold().Value(), 300);
    EXPECT_FALSE(offers->AnySpecialOfferAvailable().Value());
    game->Away(6 * Day);
    EXPECT_EQ(start(), 0);
}

TEST_F(PurchasesTest, AnOfferStillWaitingInTheQueueIsDroppedWithItsClub) {
    SetRank(4);
    ASSERT_EQ(Systems::Get<SpecialOfferSystem>()->TryDisplayNewOffers(OfferDisplayType::AddNextMessage), 1);
    game->Run("cheat ReloadGameplay");
    game->Run("until ready");
    game->Wait(1);
    // Shown a moment ago, so the new club does not remind of it yet.
    EXPECT_FALSE(IsOpen("SpecialOfferWindow"));
}
