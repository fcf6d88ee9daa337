/*
 * Plays the season pass window in the running game by taps, drags and key presses, then compares
 * what the screen shows with what the season, the inventory and the gifts hold. The base fixture
 * launches the game and gives static access to those systems, so a test can set gold, missions or
 * medals directly and leave the step under test to the window. A test opens its tab through Show
 * before it reaches into the window, and lets game time pass after an action so that popups and
 * animations catch up. The first-look fixture leaves the season unseen, while the other announces
 * it before any window opens.
 */
#include "config/dto/GiftsDto.h"
#include "config/dto/SeasonPassDto.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInspector.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/billing/Billing.h"
#include "playtest/Sight.h"
#include "rewards/gifts/FreeGiftsSystem.h"
#include "support/game/LaunchFixture.h"
#include "tools/cheats/Cheats.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/currency/AnimatedCurrencyContainer.h"
#include "ui/localization/Localize.h"
#include "ui/messages/GoTo.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/season/SeasonMissionsPanel.h"
#include "windows/season/SeasonPassPopups.h"
#include "windows/season/SeasonPassPurchaseWindow.h"
#include "windows/season/SeasonPassWindowMediator.h"
#include "windows/season/SeasonRewardsPanel.h"
#include "windows/store/claim/NotEnoughGemsWindow.h"
#include "windows/toast/MessageToastWindow.h"

namespace {

using Side = SeasonPassRewardState;
using Sides = std::vector<std::pair<Side, Side>>;

// The season pass window in the running game, in the third season, at the rank where the pass opens.
class SeasonPassWindowBase : public LaunchFixture {
protected:
    SeasonPassWindowBase() { LaunchAtSeasonPassRank(); }
    // Errors are counted at teardown, so a test whose own expectations all hold still fails if the
    // game reported an error on the way.
    ~SeasonPassWindowBase() override { EXPECT_EQ(State()["errors"], 0); }

    static SeasonPassSystem& Seasons() { return *Systems::Get<SeasonPassSystem>(); }
    // The ladder is indexed from zero while tiers count from one: tier 2 is Ladder()[1].
    static const SeasonLadder& Ladder() { return Seasons().CurrentInstance()->Rewards(); }
    // This is the live balance, so SetValue gives a test the exact amount it needs, such as one
    // less than a price.
    static ReactiveProperty<int>& Gold() { return GameSettings::GetSetting<PlayerInventory>()->HardCurrency; }
    template <class T>
    static Ref<T> Open() {
        // The result is empty when the window is not open, even if its closed instance still
        // exists, so tests use it as the check for open and closed alike.
        return Systems::Get<CanvasUISystem>()->GetWindowInstance<T>();
    }
    // Dereferences without a check, so it is for use once Show has found the window open.
    static SeasonPassWindow& Window() { return *Open<SeasonPassWindow>(); }

    void Show(SeasonPassWindowPanel tab) {
        OpenSeasonPassWindow(tab);
        game->Wait(1);
        // A failure prints the open windows and the game's seconds, which tells a window that was
        // never opened from another one in its place. The fatal assertion leaves Show only, not
        // the test that called it.
        ASSERT_TRUE(Open<SeasonPassWindow>()) << State()["windows"].dump() << State()["seconds"].dump();
    }
    void TapAndWait(std::string_view name) {
        game->Tap(name);
        game->Wait(0.8);
    }
    // Taps through the reward popups that a claim brings.
    void TapThroughRewards() {
        // The chest animation stands for the whole chain of popups: the loop goes on for as long
        // as it plays, and does nothing if the claim brought none.
        const auto popupShows = [] { return Systems::Get<AnimationSystem>()->IsPlayingChestAnimation(); };
        for (int round = 0; round < 60 && popupShows(); ++round) {
            // Which button is up depends on the popup's stage, so each name is tried in turn. A
            // tap that fails throws and passes on to the next name; the first that succeeds ends
            // the round. If none can be tapped, the round just waits.
            for (const char* name : {"ChestTap", "Continue", "Collect"}) {
                try {
                    game->Tap(name);
                    break;
                } catch (const PlaytestFailure&) {
                }
            }
            game->Wait(0.8);
        }
        game->Wait(0.5);
    }
    // Works on the missions themselves and not through the window, so it can run before Show. Each
    // pass reads the first mission afresh and completes it before claiming. The limit of 20 claims
    // keeps a ladder that does not advance from looping forever; the tier may then still be short
    // of the one asked for.
    static void ClaimMissionsUpTo(int tier) {
        for (int claims = 0; claims < 20 && Seasons().CurrentTier() < tier; ++claims) {
            const ObjectivePtr mission = Seasons().CurrentObjectives()[0];
            mission->SetCompleted(true);
            mission->ClaimReward(std::nullopt);
        }
    }
    // Gives the free and premium states of the first tiers in the order of the ladder's views, or
    // fewer pairs if there are fewer views.
    static Sides TierStates(int count) {
        Sides states;
        for (const Ref<SeasonRewardTierElementBase>& tier : Window().GetSeasonRewardsPanel().Tiers().GetViews()) {
            if (std::ssize(states) == count) break;
            states.emplace_back(tier->FreeReward().CurrentState(), tier->PremiumReward().CurrentState());
        }
        return states;
    }
};

// This device has seen the season, so that the ladder snaps instead of running down from the top.
class SeasonPassWindowTest : public SeasonPassWindowBase {
protected:
    SeasonPassWindowTest() { Seasons().InstanceChanged(); }
};

using SeasonPassFirstLookTest = SeasonPassWindowBase;

TEST_F(SeasonPassFirstLookTest, ANewSeasonRunsDownTheWholeLadderOnceThenTheLadderSnaps) {
    // The tier is gained before the window opens, so the first look has a place on the ladder to
    // settle at later.
    ClaimMissionsUpTo(3);
    Show(SeasonPassWindowPanel::Rewards);
    ScrollView& ladder = *Window().Node().FindDescendant("Ladder")->GetComponent<ScrollView>();
    // Dragging is off while the ladder runs by itself, and has to come back once it has reached
    // the bottom, at position 0.
    EXPECT_FALSE(ladder.Vertical());
    game->Wait(6);
    EXPECT_NEAR(ladder.VerticalNormalizedPosition(), 0, 0.01);
    EXPECT_TRUE(ladder.Vertical());

    TapAndWait("MissionsButton");
    TapAndWait("RewardsButton");
    // Coming back to the tab puts the ladder in its upper half, near tier 3, instead of at the
    // bottom where the run ended. Dragging is on at once, which a second run would not allow.
    EXPECT_GT(ladder.VerticalNormalizedPosition(), 0.5);
    EXPECT_TRUE(ladder.Vertical());
}

TEST_F(SeasonPassWindowTest, TheLadderFollowsMedalsClaimsAndThePassWithoutReopening) {
    ClaimMissionsUpTo(3);
    Show(SeasonPassWindowPanel::Rewards);
    using enum SeasonPassRewardState;
    // The current tier is the one being worked on, not one already reached. At tier 3, tiers 1 and
    // 2 have their free side open and their premium side waiting for the pass, while both sides of
    // tier 3 are locked.
    EXPECT_EQ(TierStates(3), (Sides{{Unlocked, PremiumLocked}, {Unlocked, PremiumLocked}, {TierLocked, TierLocked}}));

    // A claim pays once, and the side stays claimed.
    const int before = Seasons().CountAvailableRewards();
    // The name matches the first free claim on the ladder, which is tier 1's, as the check on
    // Ladder()[0] confirms.
    TapAndWait("Free/Claim");
    TapThroughRewards();
    EXPECT_TRUE(Ladder()[0]->IsFreeRewardClaimed());
    EXPECT_EQ(Seasons().CountAvailableRewards(), before - 1);
    EXPECT_EQ(TierStates(1)[0].first, Claimed);

    // The locked premium side asks for the pass; buying it opens that side at once.
    TapAndWait("PassLock");
    ASSERT_TRUE(Open<SeasonPassPurchaseWindow>());
    // The outcome is scripted before the tap on Buy, so that the purchase finds its answer ready.
    Engine::Get<Billing>().Script(Billing::Outcome::Approve);
    TapAndWait("Buy");
    // The purchase is awaited by its effect on the season, and only then is the window given a
    // second to follow.
    game->Until("the premium pass", [] { return Seasons().IsPremiumSeasonPassActive().Value(); });
    game->Wait(1);
    EXPECT_FALSE(Open<SeasonPassPurchaseWindow>());
    // The pass changes the premium sides alone: tier 1's free side stays claimed and tier 2's
    // stays open to claim.
    EXPECT_EQ(TierStates(2), (Sides{{Claimed, Unlocked}, {Unlocked, Unlocked}}));
    EXPECT_FALSE(Sight::ShowsText("Go premium"));
}

TEST_F(SeasonPassWindowTest, GoldReachesTheNextTierOnlyWhenThereIsEnough) {
    // The first tier is reached by medals alone.
    ClaimMissionsUpTo(2);
    ASSERT_EQ(Seasons().CurrentTier(), 2);
    Show(SeasonPassWindowPanel::Rewards);
    // Gold pays for the tier being worked on, which is tier 2 here, so its price is at index 1.
    const int price = Ladder()[1]->GetUnlockGoldPrice();
    ASSERT_GT(price, 0);

    // One gold short is the closest balance that must be refused. The refusal has to leave both
    // the tier and the gold as they were.
    Gold().SetValue(price - 1);
    TapAndWait("UnlockTier");
    ASSERT_TRUE(Open<CompleteTierWindow>());
    EXPECT_TRUE(Sight::ShowsText("Leave tier 1 behind"));
    TapAndWait("Buy");
    EXPECT_EQ(Seasons().CurrentTier(), 2);
    EXPECT_EQ(Gold().Value(), price - 1);
    // The offer of more gold takes the popup's place.
    EXPECT_TRUE(Open<NotEnoughGemsWindow>());
    // Closes the offer of gold so that the ladder's button can be tapped again.
    game->Key(KeyCode::Escape);
    game->Wait(0.8);

    // The exact price is enough and leaves nothing, so the comparison must let an equal balance
    // through.
    Gold().SetValue(price);
    TapAndWait("UnlockTier");
    TapAndWait("Buy");
    EXPECT_EQ(Seasons().CurrentTier(), 3);
    EXPECT_EQ(Gold().Value(), 0);
    EXPECT_FALSE(Open<CompleteTierWindow>());
    // The open ladder shows the tier reached, and the price of the next one.
    EXPECT_EQ(TierStates(2)[1].first, SeasonPassRewardState::Unlocked);
    EXPECT_TRUE(Sight::ShowsText("Reach the next tier [gold]" + std::to_string(Ladder()[2]->GetUnlockGoldPrice())));
}

TEST_F(SeasonPassWindowTest, MissionsAreListedBySlotAndTheLockedOneCountsOnlyWithThePass) {
    Show(SeasonPassWindowPanel::Missions);
    // A reference to the season's live collection, so later counts see the missions as they are
    // completed and claimed.
    const ReactiveCollection<ObjectivePtr>& shown = Seasons().CurrentObjectives();
    const auto premium = std::ranges::find_if(
        shown, [](const ObjectivePtr& mission) { return mission->SlotID == SeasonPassSlotObjectives::PremiumSlot; });
    ASSERT_NE(premium, shown.end());
    (*premium)->SetCompleted(true);
    // The premium mission is completed but the pass is not owned, so it must not add to the count
    // of missions to claim.
    EXPECT_EQ(SeasonMissionsPanel::CountObjectives(shown), 0);

    // A tap on a locked mission's lock, further down the list, asks for the pass and pays nothing.
    const int medals = Seasons().Medals().Value();
    game->Run("drag 270 800 270 300");
    game->Wait(1);
    TapAndWait("SeasonPremiumMission/Lock");
    EXPECT_TRUE(Open<SeasonPassPurchaseWindow>());
    EXPECT_EQ(Seasons().Medals().Value(), medals);
    game->Key(KeyCode::Escape);
    game->Wait(0.8);

    const auto regular = std::ranges::find_if(
        shown, [](const ObjectivePtr& mission) { return mission->SlotID != SeasonPassSlotObjectives::PremiumSlot; });
    (*regular)->SetCompleted(true);
    // Drags the list back the other way, to bring the regular missions into reach again.
    game->Run("drag 270 500 270 900");
    game->Wait(1);
    // Two missions are completed by now, one premium and one regular, and only the regular one
    // counts.
    EXPECT_EQ(SeasonMissionsPanel::CountObjectives(shown), 1);
    TapAndWait("SeasonMission/Claim");
    TapThroughRewards();
    EXPECT_GT(Seasons().Medals().Value(), medals);
}

TEST_F(SeasonPassWindowTest, TheLockedMissionReadsWholeAndItsLockCoversOnlyWhereItWouldBeClaimed) {
    Show(SeasonPassWindowPanel::Missions);
    game->Run("drag 270 800 270 300");
    game->Wait(1);
    const Ref<SceneObject> premium = Scene::Find("SeasonPremiumMission");
    ASSERT_TRUE(premium);
    // The text is taken from the mission itself, so the check holds whichever mission fills the
    // slot.
    const std::string asks = premium->FindDescendant("Description")->GetComponent<Text>()->GetText();
    ASSERT_TRUE(Sight::ShowsText(asks)) << asks;
    // Overlaps are gathered for the whole screen. Each is searched as text for the mission's name,
    // so those between other elements do not fail this test.
    const Playtest::Answer found = Sight::Overlaps()["overlaps"];
    for (const auto& overlap : found)
        EXPECT_EQ(overlap.dump().find("SeasonPremiumMission"), std::string::npos) << overlap.dump();
}

TEST_F(SeasonPassWindowTest, ASwapCostsGoldAndWithoutEnoughTheMissionStays) {
    Show(SeasonPassWindowPanel::Missions);
    const int price = SeasonPassSystem::Settings().RefillPrice();
    // Keeps the order of the slots, so that two snapshots can be compared place by place.
    const auto ids = [] {
        std::vector<std::string> shown;
        for (const ObjectivePtr& mission : Seasons().CurrentObjectives()) shown.push_back(mission->ObjectiveId);
        return shown;
    };
    const std::vector<std::string> before = ids();

    Gold().SetValue(price - 1);
    TapAndWait("Refill");
    ASSERT_TRUE(Open<ReplaceMissionPopup>());
    TapAndWait("Replace");
    // The popup closes even when the gold falls short, and the offer of gold opens while every
    // mission keeps its slot.
    EXPECT_FALSE(Open<ReplaceMissionPopup>());
    EXPECT_TRUE(Open<NotEnoughGemsWindow>());
    EXPECT_EQ(ids(), before);
    game->Key(KeyCode::Escape);
    game->Wait(0.8);

    Gold().SetValue(price);
    TapAndWait("Refill");
    TapAndWait("Replace");
    EXPECT_EQ(Gold().Value(), 0);
    const std::vector<std::string> after = ids();
    // Has to hold before the loop below, which reads both lists by the same index.
    ASSERT_EQ(after.size(), before.size());
    int swapped = 0;
    // Counts the places that differ: a, b, c becoming a, d, c gives 1. A swap that also moved the
    // other missions would give more.
    for (std::size_t i = 0; i < after.size(); ++i) swapped += after[i] != before[i];
    EXPECT_EQ(swapped, 1);
}

TEST_F(SeasonPassWindowTest, ASideWithoutARewardIsAnEmptySlotThatNothingClaims) {
    Show(SeasonPassWindowPanel::Rewards);
    // Only the normal reward is filled in, so the tier built from this has no premium reward at
    // all.
    SeasonPassTierDto half{.Tier = 1, .RequiredPoints = 0, .UnlockWithGoldCost = 10};
    half.NormalReward = {.RewardType = JsonRewardType::Gold, .RewardAmount = 5};
    const SeasonTierPtr tier = MedalsBasedRewardContainer::CreateFromRemoteConfig(Cheats::Company().Name(), half);
    ASSERT_FALSE(tier->PremiumReward());
    SeasonRewardsPanel& ladder = Window().GetSeasonRewardsPanel();
    // Replaces the whole ladder with this one tier, so the later search for a premium claim button
    // cannot find another tier's.
    ladder.SetRewards({tier}, 2, 0, true);
    game->Wait(0.5);

    SeasonRewardElementBase& empty = ladder.Tiers().GetViews().at(0)->PremiumReward();
    EXPECT_FALSE(empty.HasReward());
    // An empty side still reads as unlocked, so the state alone does not say that there is
    // something to claim; HasReward does.
    EXPECT_EQ(empty.CurrentState(), SeasonPassRewardState::Unlocked);
    EXPECT_THROW(game->Locate("Premium/Claim"), PlaytestFailure);
    // Even a claim that reaches the window pays nothing and marks nothing.
    const int gold = Gold().Value();
    // Calls the claim directly, since there is no button to tap.
    empty.ClaimReward();
    game->Wait(0.5);
    EXPECT_FALSE(tier->IsPremiumRewardClaimed());
    EXPECT_EQ(Gold().Value(), gold);
}

TEST_F(SeasonPassWindowTest, AFreeGiftIsTakenOnceAndTheNextCountsDownToItsTurn) {
    Show(SeasonPassWindowPanel::FreeGifts);
    FreeGiftsSystem& gifts = *Systems::Get<FreeGiftsSystem>();
    ASSERT_EQ(gifts.RewardsToBeClaimedAmount(), 1);
    const int medals = Seasons().Medals().Value();
    TapAndWait("Gift0/Claim");
    TapThroughRewards();
    // Gifts are counted from zero: with Gift0 taken, the current one is 1.
    EXPECT_EQ(gifts.CurrentRewardTier(), 1);
    EXPECT_GT(Seasons().Medals().Value(), medals);

    // Fetched after the claim, so that the row carries the new states.
    const std::vector<FreeGift> row = gifts.GetCurrentGifts();
    EXPECT_EQ(row[0].State, FreeGift::GiftState::Claimed);
    const TimeSpan left = gifts.NextRewardRemainingTime();
    ASSERT_GT(left, TimeSpan());
    const auto twoDigits = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    // The seconds are left out because they may tick between reading the time and looking at the
    // screen. With 1 hour and 5 minutes left, the text looked for is "01:05:".
    EXPECT_TRUE(Sight::ShowsText(twoDigits(left.Hours()) + ":" + twoDigits(left.Minutes()) + ":"));
    // The one that was taken is not offered again.
    EXPECT_THROW(game->Locate("Gift0/Claim"), PlaytestFailure);
}

// Closed, the window stays with its canvas off: its pulses, rays and patterns rest there and take up again as it shows,
// while what it tells, as the next gift's countdown, is current the moment it opens again.
TEST_F(SeasonPassWindowTest, WhatOnlyShowsRestsWhileTheWindowIsClosedAndWhatItTellsIsCurrentAgain) {
    Show(SeasonPassWindowPanel::FreeGifts);
    TapAndWait("Gift0/Claim");
    TapThroughRewards();
    // Held across the closing, because Open gives nothing for a closed window while its components
    // still have to be examined.
    const Ref<SeasonPassWindow> window = Open<SeasonPassWindow>();
    ASSERT_TRUE(window);
    const auto showing = [&] {
        std::vector<Ref<Component>> showing;
        // Takes the active components that report themselves as only showing. Resting is not part
        // of the filter, so the same ones are found with the window open or closed.
        for (const Ref<Component>& component : window->Node().GetComponentsInChildren<Component>())
            if (component->OnlyShows() && component->IsActiveAndEnabled()) showing.push_back(component);
        return showing;
    };
    // Where the pulses and rays stand.
    const auto poses = [&] {
        // Scale and rotation are enough to tell whether a pulse or a ray has moved; each component
        // adds both, in a fixed order.
        std::vector<Vector3> poses;
        for (const Ref<Component>& component : showing()) {
            poses.push_back(component->Node().LocalScale());
            poses.push_back(component->Node().LocalEulerAngles());
        }
        return poses;
    };
    const std::size_t shown = showing().size();
    // Guards the checks below, since none_of and all_of would also pass on an empty list.
    ASSERT_GT(shown, 2u);
    EXPECT_TRUE(std::ranges::none_of(showing(), &Component::Resting));

    game->Run("key Escape");
    game->Wait(1);
    ASSERT_FALSE(Open<SeasonPassWindow>());
    // The components stay active while the window is closed: they rest by their own flag, not by
    // being switched off.
    EXPECT_EQ(showing().size(), shown);
    EXPECT_TRUE(std::ranges::all_of(showing(), &Component::Resting));
    const std::vector<Vector3> held = poses();
    game->Wait(2);
    EXPECT_EQ(poses(), held);

    // More than a minute passes while closed, so the hours and minutes shown before are out of
    // date and a countdown that was not refreshed on opening would fail.
    game->Wait(70);
    Show(SeasonPassWindowPanel::FreeGifts);
    EXPECT_TRUE(std::ranges::none_of(showing(), &Component::Resting));
    game->Wait(2);
    EXPECT_NE(poses(), held);
    const TimeSpan left = Systems::Get<FreeGiftsSystem>()->NextRewardRemainingTime();
    const auto twoDigits = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    EXPECT_TRUE(Sight::ShowsText(twoDigits(left.Hours()) + ":" + twoDigits(left.Minutes()) + ":"));
}

TEST_F(SeasonPassWindowTest, TheWayToTheGiftsTurnsTheOpenWindowAndTheEndOfASeasonClosesIt) {
    Show(SeasonPassWindowPanel::Missions);
    EXPECT_TRUE(Sight::ShowsText("Finish missions to earn medals"));
    // Runs with the window already open on another tab, so it has to turn that window to the
    // gifts.
    GoToFreeGifts().Execute();
    game->Wait(0.5);
    EXPECT_TRUE(Sight::ShowsText("Free gifts, and more for videos"));
    EXPECT_FALSE(Sight::ShowsText("Finish missions to earn medals"));

    // The event alone must close the window; the test does not move the season itself on.
    EventsManager::SendEvent(SeasonNumberChangedGameEvent{.NewSeason = 4});
    game->Wait(1);
    EXPECT_FALSE(Open<SeasonPassWindow>());
}

// The window fills the screen with lines from its title down: news of a finished mission covers none of them, on any
// tab, and goes over the currency bar instead.
TEST_F(SeasonPassWindowTest, NewsOverTheWindowCoversNoneOfItsLines) {
    for (const SeasonPassWindowPanel tab :
         {SeasonPassWindowPanel::Missions, SeasonPassWindowPanel::Rewards, SeasonPassWindowPanel::FreeGifts}) {
        SCOPED_TRACE(static_cast<int>(tab));
        Show(tab);
        game->Run("cheat Toast");
        game->Wait(1);
        const Ref<MessageToastWindow> toast = Open<MessageToastWindow>();
        ASSERT_TRUE(toast);
        const Rect news = RectTransform::Of(*toast->Node().FindDescendant("Toast")).ScreenRect();
        // Screen y grows upwards, so the ribbon's Max is its upper edge and the lines of the
        // window lie below it.
        const float titleTop = RectTransform::Of(*Window().Node().FindDescendant("Ribbon")).ScreenRect().Max().y;
        for (const ScreenReport::Label& line : InspectScreen().texts) {
            // Skips the toast's own text, which would overlap itself, and the lines centred above
            // the title, where the news is meant to go.
            if (line.text != "test message" && line.rect.Center().y < titleTop)
                EXPECT_FALSE(line.rect.Overlaps(news)) << line.text;
        }
        // The toast has to fit wholly between the ribbon's upper edge and the top of the screen.
        EXPECT_GT(news.y, titleTop);
        EXPECT_LE(news.Max().y, Screen::Size().y);
        // Gives the toast time to leave before the next tab brings its own.
        game->Wait(3);
    }
}

// The header's medals counter shows the tier being worked on and the medals gained into it of those it needs; past the
// last tier it stays on the last one, overfull.
TEST_F(SeasonPassWindowTest, TheMedalsCounterShowsTheTierAndTheMedalsToTheNext) {
    Show(SeasonPassWindowPanel::Missions);
    SceneObject& row = *Window().Node().FindDescendant("Medals");
    const Text& tier = *row.FindDescendant("Tier")->GetComponentInChildren<Text>();
    const Slider& bar = *row.FindDescendant("MedalsBar")->GetComponent<Slider>();
    const Text& have = *row.FindDescendant("MedalsBar")->GetComponentInChildren<Text>();
    const SceneObject& badge = *row.FindDescendant("Tier");
    // Takes a tier counted from one and gives the total medals that complete it, not the medals
    // needed within it.
    const auto required = [](int tier) { return Ladder()[static_cast<std::size_t>(tier - 1)]->RequiredScore(); };
    const int tiers = std::ssize(Ladder());
    ASSERT_GT(tiers, 3);
    // Keeps the cases apart: three medals into tier 2 must still be inside it, and short of the
    // case that is one medal from its end.
    ASSERT_GT(required(2) - required(1), 4);

    struct Case {
        int medals, tier, low, high;
    };
    // If tiers 1 and 2 required 10 and 30 medals, 13 would show tier 2 with 3/20, and exactly 30
    // would already show tier 3 at zero. Past the last tier the text overflows, as 70/20 for a
    // span of 20. The last case falls back from there to tier 2.
    const Case cases[] = {
        {0, 1, 0, required(1)},
        {required(1) + 3, 2, required(1), required(2)},
        {required(2) - 1, 2, required(1), required(2)},
        {required(2), 3, required(2), required(3)},
        {required(tiers) + 50, tiers, required(tiers - 1), required(tiers)},
        {required(1), 2, required(1), required(2)},
    };
    // Shows the medals as they roll in, and whether the tier's badge popped on the way.
    const auto showMedals = [&](int medals) {
        // Sends the counter a number to show without giving the season any medals.
        EventsManager::SendEvent(AnimatedCurrencyContainer::UpdateAnimatedCurrency(
            AnimatedCurrencyContainer::CurrencyType::Medals, medals, false));
        float largest = 1;
        // Steps frame by frame because the badge's pop is brief: its largest scale is kept, as it
        // may be back to 1 by the end.
        for (int frame = 0; frame < 15; ++frame) {
            game->Step();
            largest = std::max(largest, badge.LocalScale().x);
        }
        return largest > 1.01f;
    };
    // Starts the counter from tier 1, so the first case expects no pop.
    showMedals(0);
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.medals);
        const std::string before = tier.GetText();
        // The badge must pop exactly when the tier changes, downwards too, and stay still when
        // only the medals within it do.
        EXPECT_EQ(showMedals(shown.medals), before != std::to_string(shown.tier));
        EXPECT_EQ(tier.GetText(), std::to_string(shown.tier));
        const int span = shown.high - shown.low;
        EXPECT_EQ(have.GetText(), fmt::format("{}/{}", shown.medals - shown.low, span));
        EXPECT_EQ(bar.MinValue(), 0.f);
        EXPECT_EQ(bar.MaxValue(), static_cast<float>(span));
        // The bar stops at its full span, while the text beside it goes on counting past it.
        EXPECT_EQ(bar.Value(), static_cast<float>(std::min(shown.medals - shown.low, span)));
    }
    // Back to what the season holds, as soon as it changes.
    Seasons().GainMedals(1);
    // A real gain makes the counter drop the number it was sent and show the season's own tier.
    game->Wait(0.5);
    EXPECT_EQ(tier.GetText(), std::to_string(Seasons().CurrentTier()));
}

// Back from a change of language in the settings, the time to the next gifts is told in the new language at once, not
// only when its second comes round.
TEST_F(SeasonPassWindowTest, TheTimeToTheNextGiftsComesBackInTheNewLanguage) {
    Show(SeasonPassWindowPanel::FreeGifts);
    ASSERT_TRUE(Sight::ShowsText("New in "));
    // The two Escapes leave the language list and then the settings, back to the pass window that
    // stayed open beneath.
    for (const char* line : {"tap Settings", "wait 0.6", "tap LanguageButton", "wait 0.6", "tap Spanish", "wait 0.3",
                             "key Escape", "wait 0.6", "key Escape", "wait 0.3"})
        game->Run(line);
    EXPECT_TRUE(Sight::ShowsText("Nuevos en "));
    EXPECT_FALSE(Sight::ShowsText("New in "));
    const Ref<Localize> localize = GameSettings::GetSetting<Localize>();
    // The language is a game setting and not the window's own, so it is put back for whatever
    // reads English text afterwards. The expectations above do not stop the test, so this runs
    // even if they fail.
    localize->UseLanguage(Localize::DefaultLanguage());
}

}  // namespace
