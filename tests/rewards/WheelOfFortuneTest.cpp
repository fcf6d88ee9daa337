/*
 * A real wheel system is driven through fake wheels that stop on a chosen field, so each prize can
 * be tested without chance. A spin puts the prize on the pending list in the player data, and the
 * claim event pays it from there. Relaunching between these steps shows what the save holds at
 * each point. The later tests take the player data and the balance by themselves, the last ones
 * without a running game.
 */
#include "app/Game.h"
#include "config/RemoteConfigDto.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/AwardEvent.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowSystem.h"
#include "rewards/cards/CardPackReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "rewards/wheel/IWheelOfFortune.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "rewards/wheel/WheelRewardGainAnimation.h"
#include "save/SaveSystem.h"
#include "support/SystemsFixture.h"
#include "support/game/RewardsFixture.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/hud/side/AdditionalButtonWheelOfFortune.h"
#include "ui/window/CanvasUISystem.h"
#include "world/audio/AudioAssetContainer.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

using Action = WheelOfFortuneSystem::ActionType;
using Prize = WheelRewardType;

// A wheel that stops where it is told, as the real one stops where its draw fell.
class FakeWheel : public Component, public IWheelOfFortune {
public:
    // The count of spawns lets a test tell a rebuilt wheel from one left alone. landOn is kept
    // across a rebuild, so it may point to another prize until LandOn is called again.
    void SpawnFields(const std::vector<WheelFieldData>& laidOut) override {
        fields = laidOut;
        ++spawns;
    }
    // The prize is sent within the call, with no turning time, so a test finds it pending as soon
    // as the spin returns. A wheel without fields throws here, because at checks the index.
    void SpinWheel() override {
        WheelOfFortuneSystem::SetPendingReward chosen;
        chosen.rewardData = fields.at(landOn).rewardData;
        EventsManager::SendEvent(chosen);
    }
    // The first field with this prize is taken if several have it. When none does, the assertion
    // leaves only this function: landOn keeps its earlier value and the calling test runs on,
    // already marked as failed.
    void LandOn(Prize type) {
        const auto field =
            std::ranges::find(fields, type, [](const WheelFieldData& f) { return f.rewardData.rewardType; });
        ASSERT_NE(field, fields.end()) << Enum::Name(type) << " is on no field";
        landOn = static_cast<int>(field - fields.begin());
    }
    // The reference points into fields and ends with the next SpawnFields. Tests copy the amount
    // out before they do anything that could change the wheel.
    const WheelRewardData& Landed() const { return fields.at(landOn).rewardData; }

    std::vector<WheelFieldData> fields;
    int landOn = 0;
    int spawns = 0;
};

// The stage only remembers the last request to open or close, which is enough to check whether the
// wheel is meant to be on screen.
class FakeStage : public Component, public IWheelOfFortunePrefabContainer {
public:
    Ref<IWheelOfFortune> RegularWheel() const override { return regular; }
    Ref<IWheelOfFortune> VipWheel() const override { return vip; }
    void AnimateWheelOpenClose(bool visible) override { shown = visible; }

    Ref<FakeWheel> regular;
    Ref<FakeWheel> vip;
    bool shown = false;
};

Ref<FakeStage> MakeStage() {
    const Ref<SceneObject> node = SceneObject::Create("TestWheelStage");
    const Ref<FakeStage> stage = node->AddComponent<FakeStage>();
    stage->regular = SceneObject::Create("Regular", node)->AddComponent<FakeWheel>();
    stage->vip = SceneObject::Create("Vip", node)->AddComponent<FakeWheel>();
    return stage;
}

// The settings are asked on each call, so a call made after a relaunch reads the object they hold
// then.
WheelOfFortunePlayerData& Data() { return *GameSettings::GetSetting<WheelOfFortunePlayerData>(); }
WheelOfFortuneConfig& Config() { return *GameSettings::GetSetting<WheelOfFortuneConfig>(); }

// The wheel in play: the game's system with a stage of fake wheels.
class WheelTest : public RewardsFixture {
protected:
    WheelTest() { UseFakeStage(); }

    // A test that spins again after a relaunch has to call this once more, since the launch is not
    // given the fake stage.
    void UseFakeStage() {
        stage = MakeStage();
        System()->UseStage(stage);
    }
    static Ref<WheelOfFortuneSystem> System() { return Systems::Get<WheelOfFortuneSystem>(); }
    static void Claim() { EventsManager::SendEvent<WheelOfFortuneSystem::ClaimPendingRewards>(); }
    // The field must be chosen before the spin starts, because the fake wheel sends its prize
    // during the SpinWheel call.
    void Spin(Prize type, Action action = Action::ChipsSpin) {
        Wheel().LandOn(type);
        System()->SpinWheel(action);
    }
    // The wheel is looked up by the current type at each call. Once a VIP prize is done this gives
    // the regular wheel again, so the VIP prize has to be read before that.
    FakeWheel& Wheel() const { return System()->CurrentWheelType() == WheelType::VIP ? *stage->vip : *stage->regular; }
    // Lets the reward popup play and taps it away.
    void ClosePopups() {
        game->Wait(1);
        // The limit of 60 taps, half a second apart, ends the loop after about 30 game seconds.
        // Running into it fails nothing here; the checks that follow would have to notice.
        for (int taps = 0; taps < 60 && Systems::Get<AnimationSystem>()->IsPlayingChestAnimation(); ++taps) {
            game->Tap(Vector2(270, 130));
            game->Wait(0.5);
        }
    }
    static double Cash() { return Company().SoftCurrency.Value().mainValue; }
    // Cash per second, once the first stage works by itself.
    double StartEarning() {
        game->Tap("UnlockButton");
        game->Wait(1);
        game->Run("cheat AutomateAllActiveLines");
        // The five seconds let the automated line get going, so the ten measured after them hold
        // steady income.
        game->Wait(5);
        const double before = Cash();
        game->Wait(10);
        return (Cash() - before) / 10;
    }
    std::string Stored() { return Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::WheelOfFortunePlayerData); }

    Ref<FakeStage> stage;
};

}  // namespace

TEST_F(WheelTest, TheBalanceSetsBothWheelsAndTheWholeWheelIsOn) {
    EXPECT_EQ(WheelOfFortuneSystem::State().currentWheelMode, WheelMode::All);
    EXPECT_TRUE(Config().HasRemoteConfig());
    ASSERT_EQ(stage->regular->fields.size(), Config().CurrentWheel.fieldDatas_regular.size());
    EXPECT_GE(stage->regular->fields.size(), 6u);
    EXPECT_GE(stage->vip->fields.size(), 6u);
    EXPECT_EQ(Data().specialRewardDatas.size(), Config().CurrentWheel.specialRewardDatas.size());
    const Ref<RecurringReward> freeSpins =
        Systems::Get<RecurringFreeRewardSystem>()->GetRecurringReward(RecurringRewardType::FreeSpin);
    EXPECT_EQ(freeSpins->NumberOfRewards().Value(), Config().CurrentWheel.freeSpinsAmount);
    freeSpins->Claim();
    // Claiming a free spin starts the cooldown from the balance. Two seconds of tolerance allow
    // for the time that passes between the claim and the reading.
    EXPECT_NEAR(freeSpins->TimeToNextReward().value().TotalSeconds(), Config().CurrentWheel.freeSpinCooldown, 2);
    EXPECT_TRUE(std::ranges::any_of(stage->regular->fields,
                                    [](const WheelFieldData& f) { return f.rewardData.rewardType == Prize::VIPSPIN; }));
}

TEST_F(WheelTest, ASpinPaysTheFieldItLandsOnOnce) {
    struct Case {
        Prize type;
        // The balance is a function because it is read several times in a round: before the spin,
        // after it and after the claims.
        std::function<int()> balance;
    };
    const std::vector<Case> cases = {
        {Prize::HardCurrency, [] { return Gold().Value(); }},
        {Prize::Chips, [] { return Data().TokenCurrency.Value(); }},
        {Prize::ResearchPoints, [] { return Company().ResearchPoints.Value(); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(Enum::Name(each.type));
        const int before = each.balance();
        Spin(each.type);
        ASSERT_EQ(Data().GetPendingRewards().size(), 1u);
        EXPECT_EQ(Data().GetPendingRewards()[0], Wheel().Landed());
        // In the Chips round this also shows that SpinWheel does not charge the chips itself, as
        // the balance would have dropped.
        EXPECT_EQ(each.balance(), before) << "nothing is paid while the wheel turns";

        Claim();
        // The second claim finds an empty list and must pay nothing, so the balance rises by one
        // prize and not two.
        Claim();
        EXPECT_EQ(each.balance(), before + Wheel().Landed().rewardAmount);
        EXPECT_TRUE(Data().GetPendingRewards().empty());
        ClosePopups();
    }
}

TEST_F(WheelTest, QuittingOrDyingDuringASpinPaysItOnceAtTheNextStart) {
    for (const bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "killed" : "quit");
        const int before = Gold().Value();
        Spin(Prize::HardCurrency);
        const int prize = Wheel().Landed().rewardAmount;
        game->Wait(0.5);
        // Being killed means launching again without Quit. In that round the pending prize can
        // only come from a save made during the spin or the half second after it.
        if (!kill) game->Quit();
        LaunchToReady();
        ASSERT_EQ(Data().GetPendingRewards().size(), 1u);
        EXPECT_EQ(Gold().Value(), before);

        // The window asks for this whenever it opens.
        Claim();
        Claim();
        EXPECT_EQ(Gold().Value(), before + prize);
        ClosePopups();
        // Another restart checks the payment's own trace on disk: the gold must still be there and
        // the prize must be off the list. Otherwise it would be lost or paid again.
        game->Quit();
        LaunchToReady();
        EXPECT_EQ(Gold().Value(), before + prize);
        EXPECT_TRUE(Data().GetPendingRewards().empty());
        UseFakeStage();
    }
}

TEST_F(WheelTest, AWonTimeWarpStaysPendingUntilItsCashIsCredited) {
    const double perSecond = StartEarning();
    ASSERT_GT(perSecond, 0);
    Spin(Prize::TimeWarp_1h);
    Claim();
    game->Run("until window DoubleTimeWarpIncomeWindow");
    // A claim repeated while the warp's window is open must not start a second warp. The prize
    // stays listed because its cash has not been credited yet.
    Claim();
    EXPECT_EQ(Data().GetPendingRewards().size(), 1u) << "claimed once, and still owed";

    // Quitting now settles the warp, and the save holds the cash without the pending warp.
    const double cash = Cash();
    game->Quit();
    LaunchToReady();
    EXPECT_TRUE(Data().GetPendingRewards().empty());
    const double paid = Cash();
    // One hour is worth about 3600 seconds of income, so 1000 is a wide lower bound that ordinary
    // earning during the restart does not reach.
    EXPECT_GT(paid - cash, 1000 * perSecond);
    Claim();
    game->Wait(5);
    EXPECT_FALSE(IsOpen("DoubleTimeWarpIncomeWindow"));
    // Five seconds of normal income stay far below 100 seconds' worth, while a warp paid a second
    // time would add about 3600.
    EXPECT_LT(Cash() - paid, 100 * perSecond);
}

TEST_F(WheelTest, AWarpCutShortByAKillIsWonAgainOnce) {
    const double perSecond = StartEarning();
    Spin(Prize::TimeWarp_1h);
    Claim();
    game->Run("until window DoubleTimeWarpIncomeWindow");
    const double cash = Cash();
    // There is no Quit before this launch, so nothing settles the open warp. The game comes back
    // with the prize still pending and without its cash.
    LaunchToReady();
    ASSERT_EQ(Data().GetPendingRewards().size(), 1u) << "nothing of it reached the disk";
    EXPECT_LT(Cash(), cash + 100 * perSecond);

    Claim();
    game->Run("until window DoubleTimeWarpIncomeWindow");
    game->Wait(1);
    game->Tap("DoubleTimeWarpIncomeWindow/Collect");
    game->Wait(4);
    EXPECT_TRUE(Data().GetPendingRewards().empty());
    EXPECT_GT(Cash(), cash + 1000 * perSecond);
    // The bounds lie around one hour of income, 3600 seconds. Two warps would bring about 7200 and
    // break the upper one.
    EXPECT_LT(Cash(), cash + 5000 * perSecond) << "one hour, once";
}

TEST_F(WheelTest, ACollectedTimeWarpLeavesTheListAndReopensTheWheel) {
    StartEarning();
    Spin(Prize::TimeWarp_1h);
    Claim();
    // The claim hides the wheel at once, before the income window opens, so that the warp's show
    // has the screen.
    EXPECT_FALSE(stage->shown);
    game->Run("until window DoubleTimeWarpIncomeWindow");
    game->Wait(1);
    game->Tap("DoubleTimeWarpIncomeWindow/Collect");
    game->Wait(4);
    EXPECT_TRUE(Data().GetPendingRewards().empty());
    EXPECT_TRUE(stage->shown) << "the wheel comes back";
    EXPECT_TRUE(Systems::Get<GameFlowSystem>()->IsSavingEnabled());
}

TEST_F(WheelTest, AVipSpinLeadsToTheVipWheelForOnePrize) {
    Spin(Prize::VIPSPIN);
    Claim();
    // Claiming this prize changes the wheel type and sets the flag instead of paying anything out,
    // so no popup has to be closed before the next spin.
    EXPECT_EQ(System()->CurrentWheelType(), WheelType::VIP);
    EXPECT_TRUE(Data().VipSpinAvailable.Value());
    EXPECT_FALSE(IsOpen("ChestAnimation")) << "a VIP spin is no prize of its own";

    const int before = Gold().Value();
    Spin(Prize::HardCurrency, Action::VipSpin);
    // The amount is copied while the VIP wheel is still current. After the popups are closed,
    // Wheel would give the regular one.
    const int prize = Wheel().Landed().rewardAmount;
    Claim();
    EXPECT_FALSE(Data().VipSpinAvailable.Value()) << "spent in the save that pays its prize";
    EXPECT_EQ(Gold().Value(), before + prize);
    ClosePopups();
    EXPECT_EQ(System()->CurrentWheelType(), WheelType::Regular);
}

TEST_F(WheelTest, PiggyGoldFillsAsItLandsAndOnlyOnTheWholeWheel) {
    EventLog<WheelRewardGainAnimation> flights;
    // The start value -1 can't be a real amount, so the later comparison with 0 also proves that
    // the listener ran.
    int piggyAtTakeOff = -1;
    const Subscription takeOff =
        EventsManager::AddListener<WheelRewardGainAnimation>([&] { piggyAtTakeOff = Data().PiggyAmount.Value(); });
    Spin(Prize::HardCurrency);
    // The piggy gold is a separate amount on the field, next to the prize itself, and the check
    // above zero keeps the rest of the test from passing with nothing to pay.
    const int gems = Wheel().Landed().piggyAmount;
    ASSERT_GT(gems, 0);
    Claim();
    ClosePopups();
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].contract->Value(), gems);
    EXPECT_EQ(flights[0].to, WheelRewardGainAnimation::ContractTargetType::PiggyBank);
    EXPECT_EQ(piggyAtTakeOff, 0) << "not before the gold has landed";
    // Nobody flies it here: a save pays it, and landing later pays nothing more.
    Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
    game->Wait(1);
    EXPECT_EQ(Data().PiggyAmount.Value(), gems);
    // The save has already paid this contract, so disposing of it, as a landing would, must add
    // nothing. Paying at both points would double the gold.
    flights[0].contract->Dispose();
    EXPECT_EQ(Data().PiggyAmount.Value(), gems);

    // In this mode the same prize is still won and claimed, but no piggy gold takes off: the
    // number of flights and the amount stay as they were.
    System()->SwitchMode(WheelMode::Regular);
    Spin(Prize::HardCurrency);
    Claim();
    ClosePopups();
    EXPECT_EQ(flights.size(), 1u);
    EXPECT_EQ(Data().PiggyAmount.Value(), gems);
}

TEST_F(WheelTest, SpinsAreCountedAndReported) {
    EventLog<WheelOfFortuneSystem::WheelDevToDevEvent> reports;
    EventLog<AwardEvent> awards;
    std::vector<std::string> order;
    // The listener reads the row at the moment the event is sent. It sees 3, while the report of
    // the same spin says 0, so the event comes before the row is cleared and the report after.
    const Subscription freeSpin = EventsManager::AddListener<WheelOfFortuneSystem::FreeSpinUsedEvent>(
        [&] { order.push_back(fmt::format("free spin with {} in a row", Data().SpinsInRow.Value())); });
    const int progress = Data().SpinsProgress.Value();
    for (const Action action : {Action::ChipsSpin, Action::ChipsSpin, Action::ChipsSpin, Action::FreeSpin}) {
        Spin(Prize::HardCurrency, action);
        Claim();
        ClosePopups();
    }
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[2].spinsInRow, 3);
    EXPECT_EQ(reports[2].action, "spin_chips");
    EXPECT_EQ(reports[3].spinsInRow, 0);
    EXPECT_EQ(reports[3].action, "spin_free");
    EXPECT_EQ(reports[3].wheelType, "Regular");
    EXPECT_EQ(reports[3].reward, fmt::format("{} HardCurrency", Wheel().Landed().rewardAmount));
    EXPECT_EQ(order, std::vector<std::string>{"free spin with 3 in a row"});
    // The progress counts free spins as well as paid ones, unlike the row, which a free spin ends.
    EXPECT_EQ(Data().SpinsProgress.Value(), progress + 4);

    std::vector<AwardPayType> paid;
    // Other sources may send awards too, so only those of the regular wheel are compared, in the
    // order they were won.
    for (const AwardEvent& award : awards)
        if (award.Source == AwardSource::LuckyWheelRegular) paid.push_back(award.Pay);
    using enum AwardPayType;
    EXPECT_EQ(paid, (std::vector{ChipsCurrencyPurchase, ChipsCurrencyPurchase, ChipsCurrencyPurchase, Free}));
    // Opening the window is reported with the same event type but has no prize, so the reward text
    // must stay empty.
    EXPECT_TRUE(WheelOfFortuneSystem::WheelDevToDevEvent(Action::Opened).reward.empty());
}

TEST_F(WheelTest, ClaimingTheLastSpecialRewardStartsANewLockedSet) {
    EventLog<WheelOfFortuneSystem::SpecialRewardsReset> resets;
    std::vector<SpecialRewardData>& specials = Data().specialRewardDatas;
    ASSERT_GE(specials.size(), 2u);
    // Progress is raised to what the last reward needs, so that its return to 0 later shows the
    // reset.
    Data().SpinsProgress.SetValue(specials.back().spinsRequired);
    // Writing i + 1 < size leaves the last reward out, and the first event must therefore not
    // start a new set.
    for (std::size_t i = 0; i + 1 < specials.size(); ++i) specials[i].SetState(SpecialRewardState::Claimed);
    EventsManager::SendEvent<WheelOfFortuneSystem::SpecialRewardClaimed>();
    EXPECT_TRUE(resets.empty());

    specials.back().SetState(SpecialRewardState::Claimed);
    EventsManager::SendEvent<WheelOfFortuneSystem::SpecialRewardClaimed>();
    EXPECT_EQ(resets.size(), 1u);
    EXPECT_EQ(Data().SpinsProgress.Value(), 0);
    // The reference is to the vector inside the player data, so it shows the new set even after
    // the contents were replaced.
    EXPECT_TRUE(std::ranges::all_of(
        specials, [](const SpecialRewardData& s) { return s.rewardState == SpecialRewardState::Locked; }));
}

TEST_F(WheelTest, SwitchingTheModeRebuildsTheWheelsOnlyWhenItChanges) {
    int switches = 0;
    const Subscription counting = System()->OnModeSwitch.Subscribe([&] { ++switches; });
    // The wheel was already built when the stage was set, so later counts are compared with this
    // number and not with zero.
    const int spawns = stage->regular->spawns;
    System()->SwitchMode(WheelMode::All);
    EXPECT_EQ(switches, 0);
    // Turning the wheel off tells the subscribers but builds nothing. Together with the change to
    // Regular that makes two switches and one new spawn, while asking for All again counted as
    // neither.
    System()->SwitchMode(WheelMode::None);
    EXPECT_EQ(stage->regular->spawns, spawns);
    System()->SwitchMode(WheelMode::Regular);
    EXPECT_EQ(stage->regular->spawns, spawns + 1);
    EXPECT_EQ(switches, 2);
}

TEST_F(WheelTest, PrizesBecomeRewardsOfTheirKind) {
    const auto silver =
        std::dynamic_pointer_cast<BoxReward>(WheelOfFortuneSystem::CreateReward({Prize::SilverChest, 5, 0, false}, 2));
    ASSERT_TRUE(silver);
    EXPECT_EQ(silver->RewardBoxTypeId(), "Silver");
    // The last argument multiplies the amount, 7 * 2 = 14, which shows up in the id.
    const auto gold = WheelOfFortuneSystem::CreateReward({Prize::HardCurrency, 7, 0, false}, 2);
    EXPECT_EQ(gold->ItemId(), "gold_14");
    // A type that is no known prize becomes 25 research points. Its amount of 7 is not used.
    const auto unknown = WheelOfFortuneSystem::CreateReward({static_cast<Prize>(99), 7, 0, false}, 1);
    EXPECT_EQ(unknown->ItemId(), "research_points_25");

    Config().ManagersAmountRange = {1, 3};
    std::set<int> managers;
    for (int i = 0; i < 40; ++i) {
        const auto cards = std::dynamic_pointer_cast<CardPackReward>(
            WheelOfFortuneSystem::CreateReward({Prize::CommonCard, 6, 0, false}, 2));
        ASSERT_TRUE(cards);
        EXPECT_EQ(cards->totalCards, 12);
        // The multiplier doubles the total, 6 * 2 = 12, but not the number of different cards,
        // which is drawn from the range as it stands. With two equally likely values, forty draws
        // practically can't miss one.
        managers.insert(cards->totalUniqueCards);
    }
    EXPECT_EQ(managers, (std::set{1, 2})) << "the end of the range is never drawn";
}

TEST_F(WheelTest, TheHudLeadsToTheWheelFromItsRankWhileItIsOn) {
    const Ref<UIWindow> hud = Systems::Get<CanvasUISystem>()->GetWindowInstance("TopHudView");
    ASSERT_TRUE(hud);
    const Ref<AdditionalButtonWheelOfFortune> button =
        hud->Node().GetComponentInChildren<AdditionalButtonWheelOfFortune>(true);
    ASSERT_TRUE(button);
    const auto shown = [&] { return button->Node().FindDescendant("Panel")->ActiveSelf(); };
    // The listeners are removed before they are added so that none is registered twice. This is
    // done after the rank changes and before the panel is looked at.
    const auto listenAgain = [&] {
        button->RemoveListeners();
        button->AddListeners();
    };
    EXPECT_FALSE(shown()) << "not at the first rank";

    SetRank(Config().CurrentWheel.startRank);
    listenAgain();
    EXPECT_TRUE(shown());
    // The badge shows free and ad spins added together, so a change to either amount in the
    // balance changes the expected text.
    EXPECT_EQ(button->Node().FindDescendant("Badge")->FindDescendant("Label")->GetComponent<Text>()->GetText(),
              std::to_string(Config().CurrentWheel.freeSpinsAmount + Config().CurrentWheel.adSpinsAmount));

    // The event is sent directly and not through SwitchMode, and the button must hide on it all
    // the same.
    WheelOfFortuneSystem::WheelModeChange off;
    off.WheelMode = WheelMode::None;
    EventsManager::SendEvent(off);
    EXPECT_FALSE(shown());
    System()->SwitchMode(WheelMode::All);
    EXPECT_TRUE(shown());

    EventLog<WheelOfFortuneSystem::WheelOpenClose> opened;
    EventLog<WheelOfFortuneSystem::WheelDevToDevEvent> reports;
    // A row is left over on purpose. Opening the window has to clear it before the report goes
    // out, which is why the report below says 0.
    Data().SpinsInRow.SetValue(3);
    game->Wait(3);
    // Offer windows that came up during the wait are closed first, so that the tap reaches the
    // button.
    CloseOffers();
    game->Tap("ShortcutWheel/Panel/Button");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].open);
    EXPECT_TRUE(WheelOfFortuneSystem::State().WheelActive);
    EXPECT_TRUE(stage->shown);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].action, "window_open");
    EXPECT_EQ(reports[0].spinsInRow, 0);
    game->Wait(1);
    EXPECT_TRUE(
        Systems::Get<BrintAudioSystem>()->GetPlayingInstance(AudioAssetContainer::GetAssetByName("luckywheel_music")))
        << "the wheel has music of its own";
}

// The player data on their own.

TEST_F(WheelTest, ThePiggyBankStaysBetweenEmptyAndFull) {
    Config().CurrentWheel.piggyCapacity = 1000;
    EventLog<WheelOfFortunePlayerData::PiggyAmountGainGameEvent> gains;
    struct Case {
        int had, gain, has;
    };
    // The sum is held between 0 and the capacity: 980 + 50 = 1030 becomes 1000, 10 - 30 = -20
    // becomes 0, and 10 + 15 stays 25.
    for (const Case each : {Case{980, 50, 1000}, Case{10, -30, 0}, Case{10, 15, 25}}) {
        Data().PiggyAmount.SetValue(each.had);
        Data().GainPiggyAmount(each.gain);
        EXPECT_EQ(Data().PiggyAmount.Value(), each.has) << each.had << " + " << each.gain;
        // The event carries the gain that was asked for, not what fitted in. In the first case it
        // says 50 although the amount rose by 20.
        EXPECT_EQ(gains.back().Value, each.gain);
    }
}

TEST_F(WheelTest, SpecialRewardsKeepOnlyTheStatesThatWereReached) {
    const WheelRewardData gold{Prize::HardCurrency, 10, 0, false};
    const WheelRewardData chips{Prize::Chips, 3, 9, true};
    const std::vector<SpecialRewardData> configured = {{chips, 4, SpecialRewardState::Locked},
                                                       {chips, 8, SpecialRewardState::Locked},
                                                       {gold, 12, SpecialRewardState::Locked}};
    // The saved list is shorter than the configured one and differs in prizes and spin counts, so
    // the checks can tell which list an entry came from.
    Data().savedSpecialRewardDatas = {{gold, 5, SpecialRewardState::Claimed}, {gold, 9, SpecialRewardState::Locked}};
    Data().SetSpecialRewardsData(configured);
    ASSERT_EQ(Data().specialRewardDatas.size(), 3u);
    // A reward that was reached keeps its whole saved entry, here gold at 5 spins, even though the
    // balance now has chips at 4 in this place.
    EXPECT_EQ(Data().specialRewardDatas[0], (SpecialRewardData{gold, 5, SpecialRewardState::Claimed}));
    // The saved entry was still locked, so the configured one wins with its 8 spins. Its piggy
    // amount of 9 and its double flag are dropped, because special rewards carry neither.
    EXPECT_EQ(Data().specialRewardDatas[1],
              (SpecialRewardData{{Prize::Chips, 3, 0, false}, 8, SpecialRewardState::Locked}));
    EXPECT_EQ(Data().specialRewardDatas[2], configured[2]);

    Data().savedSpecialRewardDatas.reset();
    Data().SetSpecialRewardsData({});
    // With no rewards in the list the answer is yes, so code that relies on it must expect that
    // for an empty set too.
    EXPECT_TRUE(Data().AllSpecialRewardsClaimed());
}

TEST_F(WheelTest, PlayerDataComeBackFromTheSaveInTheirStoredForm) {
    Data().TokenCurrency.SetValue(7);
    Data().SpinsProgress.SetValue(12);
    Data().PiggyAmount.SetValue(300);
    Data().PiggyBought.SetValue(false);
    Data().VipSpinAvailable.SetValue(true);
    Data().AddPendingReward({Prize::EpicCard, 3, 25, true});
    Data().SpinsInRow.SetValue(4);
    Data().specialRewardDatas = {{{Prize::Chips, 5, 0, false}, 30, SpecialRewardState::Unlocked}};
    Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
    game->Wait(1);
    // The start of the text is fixed, including the order of the fields. The reward's values
    // appear twice, under names with small and with capital first letters, and both must stay in
    // the stored form.
    EXPECT_THAT(
        Stored(),
        testing::StartsWith(R"({"TokenCurrency":{"value":7},"SpinsProgress":{"value":12},"PiggyAmount":{"value":300},)"
                            R"("PiggyBought":{"value":false},"VipSpinAvailable":{"value":true},"PendingRewards":[)"
                            R"({"rewardType":3,"rewardAmount":3,"piggyAmount":25,"doubleRewards":true,)"
                            R"("RewardType":3,"RewardAmount":3,"PiggyAmount":25,"DoubleRewards":true}],)"
                            R"("specialRewardDatas":[{"rewardData":{"rewardType":11,)"));
    EXPECT_THAT(Stored(), testing::HasSubstr(R"("spinsRequired":30,"rewardState":1,"RewardData":{"rewardType":11,)"));
    EXPECT_THAT(Stored(), testing::HasSubstr(R"("savedSpecialRewardDatas":[{)"));

    game->Quit();
    LaunchToReady();
    EXPECT_EQ(Data().TokenCurrency.Value(), 7);
    EXPECT_EQ(Data().SpinsProgress.Value(), 12);
    EXPECT_EQ(Data().PiggyAmount.Value(), 300);
    EXPECT_FALSE(Data().PiggyBought.Value());
    EXPECT_TRUE(Data().VipSpinAvailable.Value());
    EXPECT_EQ(Data().GetPendingRewards(), (std::vector<WheelRewardData>{{Prize::EpicCard, 3, 25, true}}));
    // The row was set to 4 before the save but begins at 0 again after a launch, unlike the values
    // checked above.
    EXPECT_EQ(Data().SpinsInRow.Value(), 0);
    ASSERT_FALSE(Data().specialRewardDatas.empty());
    EXPECT_EQ(Data().specialRewardDatas[0].rewardState, SpecialRewardState::Unlocked) << "reached, so kept";
}

TEST_F(WheelTest, AStoreWithoutSavedCopiesRestoresNothingFromThem) {
    // The two rounds cover a field that is there but null and one that is missing altogether. Both
    // must load as having no saved copies.
    for (const std::string saved : {R"(,"savedSpecialRewardDatas":null)", ""}) {
        Systems::Get<SaveSystem>()->SaveSerialized(
            PrefsKeysEnum::WheelOfFortunePlayerData, PrefsTypeEnum::Inventory,
            R"({"TokenCurrency":{"value":2},"specialRewardDatas":[{"rewardData":{"rewardType":0,"rewardAmount":1},)"
            R"("spinsRequired":1,"rewardState":2}])" +
                saved + "}");
        Data().LoadData();
        // This value proves that the text was really loaded, so the missing copies are not just
        // the result of a failed read.
        EXPECT_EQ(Data().TokenCurrency.Value(), 2);
        EXPECT_FALSE(Data().savedSpecialRewardDatas);
        Data().SetSpecialRewardsData(Config().CurrentWheel.specialRewardDatas);
        // The stored list has a rewardState of 2 for its first entry, but states are restored only
        // from the saved copies, so the reward starts locked.
        EXPECT_EQ(Data().specialRewardDatas[0].rewardState, SpecialRewardState::Locked);
    }
}

// The balance's wheel.

namespace {

// Only the game's types are registered here and no game is launched, so the tests decide
// themselves when a balance is loaded.
class WheelBalanceTest : public SystemsFixture {
protected:
    WheelBalanceTest() : SystemsFixture(&Game::RegisterTypes) {}

    // The flags of the first field and of the wheel take the same value.
    static RemoteConfigDto Balance(int flag) {
        // Doubled braces come out of the formatting as single ones, and {0} puts the same flag in
        // both places.
        return RemoteConfigDto::Parse(fmt::format(
            R"({{"lucky_wheel_config": {{"general_settings": {{"wheel_id": "w", "start_rank": 3, "piggy_capacity": 90,)"
            R"("loop_special_rewards": {0}}}, "rewards_regular": [)"
            R"({{"reward_id": 11, "reward_amount": 2, "field_id": 1, "weight": 7, "piggy_amount": 4, "double_rewards": {0}}},)"
            R"({{"reward_id": 0, "reward_amount": 5, "field_id": 0, "weight": 3, "piggy_amount": 0, "double_rewards": 1}}],)"
            R"("rewards_vip": [], "special_rewards": [{{"spins_required": 6, "reward_id": 9, "reward_amount": 1}}]}}}})",
            flag));
    }
};

}  // namespace

TEST_F(WheelBalanceTest, OnlyOneSwitchesAFlagOn) {
    // The value 2 is in the list because a plain test for non-zero would take it as on.
    for (const auto [flag, on] : {std::pair{1, true}, {2, false}, {0, false}}) {
        Config().LoadRemoteConfig(Balance(flag));
        const WheelOfFortuneConfig::WheelData& wheel = Config().CurrentWheel;
        EXPECT_EQ(wheel.loopSpecialRewards, on);
        ASSERT_EQ(wheel.fieldDatas_regular.size(), 2u);
        EXPECT_EQ(wheel.fieldDatas_regular[0].rewardData.doubleRewards, on);
        // The second field has a fixed 1, so it stays on in all three rounds and shows that the
        // first field's flag does not spill over to it.
        EXPECT_TRUE(wheel.fieldDatas_regular[1].rewardData.doubleRewards);
        EXPECT_EQ(wheel.fieldDatas_regular[0].rewardData, (WheelRewardData{Prize::Chips, 2, 4, on}));
        EXPECT_EQ(wheel.fieldDatas_regular[0].fieldType, WheelFieldType::Rare);
        EXPECT_EQ(wheel.fieldDatas_regular[0].chanceToPick, 7);
        // The special reward in the balance gives no piggy amount and no double flag, so both take
        // their empty values, and it starts locked.
        EXPECT_EQ(wheel.specialRewardDatas,
                  (std::vector<SpecialRewardData>{{{Prize::GoldChest, 1, 0, false}, 6, SpecialRewardState::Locked}}));
        EXPECT_EQ(wheel.piggyCapacity, 90);
    }
}

TEST_F(WheelBalanceTest, AMissingWheelIsReportedAndTheLastOneStays) {
    Config().LoadRemoteConfig(Balance(1));
    // An empty document has no wheel section. Loading it must log an error and leave the wheel
    // from the line before untouched.
    Config().LoadRemoteConfig(RemoteConfigDto::Parse("{}"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Missing Lucky Wheel Config")));
    EXPECT_EQ(Config().CurrentWheel.wheelID, "w");
}

TEST_F(WheelBalanceTest, AWheelMadeBeforeTheBalanceIsBuiltFromTheBalance) {
    const Ref<FakeStage> stage = MakeStage();
    const Ref<WheelOfFortuneSystem> system = Systems::Get<WheelOfFortuneSystem>();
    // The stage is handed over before any balance exists. The system has to keep it without
    // spawning fields, since there is nothing to show yet.
    system->UseStage(stage);
    EXPECT_TRUE(system->FieldDatas_Regular().empty());
    EXPECT_EQ(stage->regular->spawns, 0) << "the shipped wheel is never shown";

    // Loading the balance alone must fill the waiting stage and the player's special rewards;
    // UseStage is not called a second time.
    Config().LoadRemoteConfig(Balance(1));
    EXPECT_EQ(system->FieldDatas_Regular().size(), 2u);
    EXPECT_EQ(stage->regular->fields.size(), 2u);
    EXPECT_EQ(Data().specialRewardDatas.size(), 1u);
}
