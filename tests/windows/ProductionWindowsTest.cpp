/*
 * Plays the windows of the stages, the bar and the vault, the overview, and the toasts that may
 * lie over them. The fixture gives plenty of cash and opens two stages; a test then opens a sheet,
 * reads its texts by widget name and holds them against the live economy objects. Many checks
 * depend on the moment: some read at once after a tap to catch a state in passing, others wait
 * until an animation or a flight has ended. The last test needs no game and works on rectangles
 * alone.
 */
#include "economy/boosters/Booster.h"
#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/calculators/UpgradeSteps.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/ManagerLocaleExtensions.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInspector.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/company/TimedEventCompanySettings.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "playtest/Sight.h"
#include "support/game/LaunchFixture.h"
#include "tools/cheats/Cheats.h"
#include "ui/effects/DrawnArea.h"
#include "ui/localization/Localize.h"
#include "ui/screen/ScreenAreaSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/Layer.h"
#include "windows/production/AssemblyLineWindow.h"
#include "windows/production/AssemblyWindowManagerElement.h"
#include "windows/production/overview/OverviewWindow.h"
#include "windows/toast/MessageToastWindow.h"
#include "windows/toast/OpenToastCommand.h"
#include "world/elements/KeepInSight.h"
#include "world/input/CameraSystem.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Cash is set before the two unlock buttons are tapped, because unlocking is paid for. Two stages
// are needed by the tests that move from one to another or check that a neighbour is left alone.
class ProductionWindowsTest : public LaunchFixture {
protected:
    ProductionWindowsTest() {
        LaunchToReady();
        game->Wait(1);
        game->Run("cheat SetCash 1000000000000");
        for (const char* button : {"Slot0/UnlockButton", "Slot1/UnlockButton"}) Tap(button, 2);
    }
    // Makes an error in the log a failure of any test here, even when its own checks pass.
    // GoogleTest's fatal ASSERT macros cannot be used in a destructor, hence EXPECT.
    ~ProductionWindowsTest() override { EXPECT_EQ(EngineLog::ErrorCount(), 0); }

    // The company being played now, looked up at each call; after a switch to an event's club,
    // this is that club.
    static AssemblyCompany& Company() { return *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany(); }
    static AssemblySite& Site() { return *Company().GetAssemblySite(0); }
    static AssemblyLine& Stage(int index = 0) { return *Site().GetAssemblyLine(index); }
    static int Level() { return Stage().Level().Value(); }
    static Ref<LevelUpgradeView> Window() {
        return Systems::Get<CanvasUISystem>()->GetWindowInstance<LevelUpgradeView>();
    }
    // Returns the first match, so a name used in several places must be looked up from a root that
    // holds it once. A missing name throws, which fails the test with the name in the message
    // instead of through a null reference.
    static SceneObject& Widget(SceneObject& root, std::string_view name) {
        for (const auto& rect : root.GetComponentsInChildren<RectTransform>()) {
            if (rect->Node().Name() == name) return rect->Node();
        }
        throw std::logic_error("No widget is named " + std::string(name));
    }
    // Looks up in two steps because the rows share part names such as "Value", "Gain" and "Sub";
    // the row has to be found first.
    static std::string TextOf(std::string_view widget, std::string_view part) {
        return Widget(Widget(Window()->Node(), widget), part).GetComponent<Text>()->GetText();
    }

    // The short default pause suits a button that acts on the spot. Tests that must see the state
    // right after the tap pass 0, and those that open something pass more.
    void Tap(std::string_view name, double wait = 0.1) {
        game->Tap(name);
        game->Wait(wait);
    }
    void Open(std::string element = "Slot0") { Tap(element + "/LevelButton", 1); }
    void Close() { Tap("Close", 1.5); }
};

TEST_F(ProductionWindowsTest, EachWindowLocksTheCameraAndGainsWhatItPromised) {
    // Holds references, not values: `figure` shows the new amount after the upgrade without being
    // looked up again.
    const struct {
        const char* name;
        const char* row;
        AssemblyElement& element;
        const ReactiveBigValue& figure;
    } cases[] = {{"Slot0", "Income", Stage(), Stage().IncomePerSecond},
                 {"BarTransport", "Total", Site().GetAssemblyTrain(), Site().GetAssemblyTrain().TotalTransport},
                 {"Vault", "Total", Site().GetAssemblyCrane(), Site().GetAssemblyCrane().TotalTransport}};
    for (const auto& [name, row, element, figure] : cases) {
        SCOPED_TRACE(name);
        Open(name);
        EXPECT_TRUE(Systems::Get<CameraSystem>()->IsCameraLocked());
        // The signs of the others stay at their places, rather than crowd together at the edge of the close view.
        for (const auto& sign :
             Systems::Get<AssemblySiteSystem>()->AssemblyCompanyParent()->GetComponentsInChildren<KeepInSight>())
            EXPECT_EQ(sign->Shift(), Vector2()) << sign->Node().Name();
        // A copy, taken together with the promised text before the purchase. The promise is then
        // held against the gain that really came, so a wrong preview fails even if the upgrade
        // itself is right.
        const BigValue before = figure.Value();
        const std::string promised = TextOf(row, "Gain");

        Tap("Upgrade");
        EXPECT_EQ(element.Level().Value(), 2);
        EXPECT_EQ(promised, "+" + (figure.Value() - before).ToRoundString() + "/s");
        EXPECT_EQ(TextOf(row, "Value"), figure.Value().ToRoundString() + "/s");
        Close();
        EXPECT_FALSE(Systems::Get<CameraSystem>()->IsCameraLocked());
    }
}

// A lesson's look at an element moves the camera as a window's lock does, but with no window: the signs held in at the
// edges of the club's view stay held all the way, rather than drop back to their places, half out of it, for the move.
TEST_F(ProductionWindowsTest, ALessonsLookAtAnElementLeavesNoSignHalfOutOfSight) {
    const std::vector<Ref<KeepInSight>> signs =
        Systems::Get<AssemblySiteSystem>()->AssemblyCompanyParent()->GetComponentsInChildren<KeepInSight>();
    DrawnArea area;
    // Tells whether some sign is visibly cut off: partly in sight, but with less than three
    // quarters of its width or height. Of a sign 100 wide, 70 in sight counts as cut and 80 does
    // not. One wholly out of sight has an empty intersection and does not count.
    const auto cutAny = [&] {
        const Rect sight =
            Systems::Get<ScreenAreaSystem>()->GetRectBetweenPivots(PivotPlacement::BottomHud, PivotPlacement::TopHud);
        // Begins a new frame for the measuring, since the signs and the camera have moved since
        // the last sample.
        area.NewFrame();
        return std::ranges::any_of(signs, [&](const Ref<KeepInSight>& sign) {
            const std::optional<Rect> drawn = area.Of(sign->GetComponentsInChildren<Graphic>());
            const Rect shown = drawn ? drawn->Intersection(sight) : Rect();
            return !shown.Empty() && (shown.width < drawn->width * 0.75f || shown.height < drawn->height * 0.75f);
        });
    };
    // The club drawn down, so that the signs of the bar and of the new stage stand held in at the edges.
    const Vector2 size = Screen::Size();
    game->Drag({size.x / 2, size.y * 0.3f}, {size.x / 2, size.y * 0.55f});
    game->Wait(2);
    // The counting below means something only if no sign is cut before the camera starts to move.
    ASSERT_FALSE(cutAny());
    for (const AssemblyType type : {AssemblyType::Line, AssemblyType::Crane, AssemblyType::Train}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The line is number 1, the second stage, while there is one crane and one train on the
        // site, each at index 0.
        const Task<> look =
            Systems::Get<AssemblySiteSystem>()->FocusTo(type, type == AssemblyType::Line ? 1 : 0, true, {}, true);
        // Samples about thirty times a second, for three seconds at most. The bound keeps a look
        // that never ends from hanging the test; the check after the loop then reports it.
        int frames = 0;
        int cut = 0;
        for (; frames < 90 && !look.IsCompleted(); ++frames) {
            game->Wait(1.0 / 30);
            cut += cutAny() ? 1 : 0;
        }
        EXPECT_TRUE(look.IsCompleted());
        // One that the camera carries out of sight goes with its place, and shows in part for a frame or two as it
        // goes.
        EXPECT_LE(cut, 2) << "of " << frames << " frames";
    }
}

// What the guards have really been carrying moves on while the vault's window is open, and so does its "Carried".
TEST_F(ProductionWindowsTest, TheVaultsCarriedFollowsTheRecordWhileItsWindowIsOpen) {
    Open("Vault");
    const std::string before = TextOf("Total", "Value");
    // Half of the full transport, so the figure shown has to become `TotalTransport` times 0.5.
    // Set while the window is open, to show that the text follows without reopening.
    Site().RestoreDeliveryShares({.vault = 0.5});
    game->Wait(1.5);
    EXPECT_NE(TextOf("Total", "Value"), before);
    EXPECT_EQ(TextOf("Total", "Value"),
              (Site().GetAssemblyCrane().TotalTransport.Value() * Site().VaultDeliveryShare()).ToRoundString() + "/s");
}

// Reads the shadow's alpha at chosen moments: 0 just after the tap, 1 when the sheet is up,
// something between while it goes, 0 at the end.
TEST_F(ProductionWindowsTest, TheClubDarkensRoundTheFramedStageOnceItsSheetIsUpAndLightensAsItGoes) {
    Tap("Slot0/LevelButton");
    // Still read after the window has closed, so this relies on the window's node outliving its
    // showing.
    SceneObject& shadow = Widget(Window()->Node(), "Shadow");
    const auto darkness = [&] { return shadow.GetComponent<CanvasGroup>()->Alpha(); };
    EXPECT_EQ(darkness(), 0);
    game->Wait(1);
    EXPECT_EQ(darkness(), 1);

    // The stage's place in the world, brought to screen pixels, must lie inside the shadow's
    // rectangle; a shadow laid elsewhere would darken the wrong part of the club.
    const Vector3 stage = Systems::Get<AssemblySiteSystem>()->GetObjectById(Stage().ManageableID())->Position();
    const Vector3 onScreen = Camera::Main()->WorldToScreenPoint(stage);
    EXPECT_TRUE(shadow.GetComponent<RectTransform>()->ContainsScreenPoint({onScreen.x, onScreen.y}))
        << onScreen.x << " " << onScreen.y;

    // Not the `Close` helper, whose wait of 1.5 seconds would run past the fading that is to be
    // caught halfway.
    game->Tap("Close");
    game->Wait(0.1);
    EXPECT_GT(darkness(), 0);
    EXPECT_LT(darkness(), 1);
    game->Wait(0.5);
    EXPECT_EQ(darkness(), 0);
}

TEST_F(ProductionWindowsTest, TheStepCyclesAndBelongsToItsStage) {
    // The label is read before each tap, so four readings cover three steps and the return to the
    // first. The fourth tap moves on once more, which leaves this stage at "Lv. 10", the step
    // expected when the window comes back to it.
    Open();
    std::vector<std::string> labels;
    for (int i = 0; i < 4; ++i) {
        labels.push_back(TextOf("Step", "Sub"));
        Tap("Step");
    }
    EXPECT_THAT(labels, ElementsAre("1", "Lv. 10", "MAX", "1"));

    // Straight from one stage to another, as a swipe does. Nothing of the first may show through.
    Systems::Get<AssemblySiteSystem>()->TrySelectLine(1);
    game->Wait(1);
    // Changes the stage that is no longer on show. If the window still listened to it, the step or
    // the income would now be wrong for stage 1.
    Stage().SetLevel(7, 1);
    EXPECT_EQ(TextOf("Step", "Sub"), "1");
    EXPECT_EQ(TextOf("Income", "Value"), Stage(1).IncomePerSecond.Value().ToRoundString() + "/s");
    EXPECT_TRUE(Systems::Get<CameraSystem>()->IsCameraLocked());

    // Back to the first stage, whose step must have survived the visit to the other one.
    Systems::Get<AssemblySiteSystem>()->TrySelectLine(0);
    game->Wait(1);
    EXPECT_EQ(TextOf("Step", "Sub"), "Lv. 10");
}

TEST_F(ProductionWindowsTest, APriceBeyondTheCashIsRedAndBuysNothing) {
    Open();
    const Ref<Button> button = Widget(Window()->Node(), "Upgrade").GetComponent<Button>();
    // Located while the button can still be pressed, so that the hold lands on the same spot once
    // the cash is gone.
    const Vector2 place = game->Locate("Upgrade");
    game->Run("cheat SetCash 1");
    EXPECT_THAT(TextOf("Upgrade", "Sub"), HasSubstr("#ff0000"));
    EXPECT_FALSE(button->Interactable());
    // A hold rather than a tap, because holding is what buys repeatedly; two seconds would give
    // several purchases if the block failed.
    game->Hold(place, 2);
    EXPECT_EQ(Level(), 1);

    game->Run("cheat SetCash 1000");
    EXPECT_THAT(TextOf("Upgrade", "Sub"), Not(HasSubstr("#ff0000")));
    EXPECT_TRUE(button->Interactable());
}

// A manager's bonus shows in gold on the figures that it raises; a discount on the price.
TEST_F(ProductionWindowsTest, WhatAManagerRaisesShowsInGold) {
    const Color gold(1, 235 / 255.f, 4 / 255.f);
    // Opens the element's window and lists the rows whose figure is drawn in gold, in the order of
    // the list below, so the expected names must keep that order.
    const auto goldRows = [&](const char* element) {
        Open(element);
        std::vector<std::string> rows;
        // The rows of all three windows together. A window without one of them just skips it,
        // which is why the search is written out here: `Widget` would throw.
        for (const char* row : {"Upgrade", "UnitValue", "Income", "Speed", "Capacity", "Total", "Loading"}) {
            for (const auto& rect : Window()->Node().GetComponentsInChildren<RectTransform>()) {
                if (rect->Node().Name() != row) continue;
                // The price stands in the button's "Sub" part; the other rows keep their figure in
                // "Value".
                const SceneObject& figure = Widget(rect->Node(), row == std::string_view("Upgrade") ? "Sub" : "Value");
                if (figure.GetComponent<Text>()->GetColor() == gold) rows.emplace_back(row);
                break;
            }
        }
        Close();
        return rows;
    };
    EXPECT_THAT(goldRows("Slot0"), ElementsAre());
    EXPECT_THAT(goldRows("BarTransport"), ElementsAre());

    const AssemblyElementId train = Site().GetAssemblyTrain().ManageableID();
    for (const ManagerId& manager : {ManagerId{Stage().ManageableID(), ManagerBonusType::ProductionBoost},
                                     ManagerId{train, ManagerBonusType::Capacity}})
        Company().PlayerCollectibles().AddManagerCard(manager, ManagerRarity::Common, 1);
    EXPECT_THAT(goldRows("Slot0"), ElementsAre("UnitValue", "Income"));
    EXPECT_THAT(goldRows("BarTransport"), ElementsAre("Capacity", "Total"));

    // Belongs to the site rather than to one element, yet must show on the stage's price. The
    // earlier managers stay, so "Upgrade" comes on top of the two rows already gold.
    Company().PlayerCollectibles().AddManagerCard({train.SiteId(), ManagerBonusType::Discount}, ManagerRarity::Common,
                                                  1);
    EXPECT_THAT(goldRows("Slot0"), ElementsAre("Upgrade", "UnitValue", "Income"));
}

TEST_F(ProductionWindowsTest, AtTheTopLevelTheButtonOffersNoLevelForNothing) {
    // Done before the window opens, so this checks how the sheet is first filled at the top level:
    // a price of zero in red, "+0", a button that cannot be pressed but keeps its label.
    game->Run("cheat UnlockAndMaxOutAllLines false");
    Open();
    EXPECT_THAT(TextOf("Upgrade", "Sub"), HasSubstr("<color=#ff0000>"));
    EXPECT_THAT(TextOf("Upgrade", "Sub"), HasSubstr(BigValue(0).ToString()));
    EXPECT_FALSE(Widget(Window()->Node(), "Upgrade").GetComponent<Button>()->Interactable());
    EXPECT_TRUE(Widget(Widget(Window()->Node(), "Upgrade"), "Label").ActiveInHierarchy());
    EXPECT_THAT(TextOf("Upgrade", "Label"), HasSubstr("+0"));
    EXPECT_EQ(Widget(Window()->Node(), "NextMilestone").GetComponent<Text>()->GetText(), Localize::Text("max_level"));
}

// A stage keeps its step through a change to a shorter set of steps; one that is no longer there starts at one.
TEST_F(ProductionWindowsTest, AStepThatTheSetNoLongerHasStartsAgainAtOne) {
    // The order matters: step 3 is chosen while the fixed set is in force, then the set changes.
    // The milestone set has three steps, indices 0 to 2, so 3 points past its end and opening the
    // window has to bring it back to 0.
    UpgradeSteps::SetCurrentUpgradeStepsType(UpgradeStepsType::Fixed);
    Stage().UpgradeAmountStep().SetValue(3);
    UpgradeSteps::SetCurrentUpgradeStepsType(UpgradeStepsType::MilestoneBased);
    Open();
    EXPECT_EQ(Stage().UpgradeAmountStep().Value(), 0);
    EXPECT_EQ(TextOf("Step", "Sub"), "1");
    // Buys a single level, from 1 to 2, so the step is really one and not just labelled so.
    Tap("Upgrade");
    EXPECT_EQ(Level(), 2);
}

// A short hold of 0.4 seconds must count as one purchase. After that the rate has to grow, not
// merely stay steady: if three seconds buy 8 levels, six must buy more than 8 * 5 / 2 = 20, where
// an even pace would give 16.
TEST_F(ProductionWindowsTest, HoldingBuysFasterAndFaster) {
    Open();
    const auto levelsIn = [&](double seconds) {
        const int before = Level();
        game->Hold(game->Locate("Upgrade"), seconds);
        return Level() - before;
    };
    EXPECT_EQ(levelsIn(0.4), 1);
    const int inThreeSeconds = levelsIn(3);
    EXPECT_GT(inThreeSeconds, 5);
    EXPECT_GT(levelsIn(6), inThreeSeconds * 5 / 2);
}

TEST_F(ProductionWindowsTest, AMilestonesResearchArrivesOnceAfterItsFlight) {
    Open();
    // Asked for before any purchase, at level 1, the level from which the milestone is reached.
    const int reward = Stage().UpgradeCalculator().GetRewardForLevel(Stage().ManageableID(), 1);
    Tap("Step");
    // No wait, because the level rises at once while the research is still in flight; a pause here
    // could let it land before the check for 0.
    Tap("Upgrade", 0);
    EXPECT_EQ(Level(), 10);
    EXPECT_EQ(Company().ResearchPoints.Value(), 0);
    // Level 10 has been reached, so the step must already name a later milestone.
    EXPECT_NE(TextOf("Step", "Sub"), "Lv. 10");

    game->Wait(3);
    EXPECT_EQ(Company().ResearchPoints.Value(), reward);
    // Saving must not pay out a reward that has already landed; the total is read again to show
    // that it was given once.
    game->Run("cheat SaveCurrentCompany");
    game->Wait(1);
    EXPECT_EQ(Company().ResearchPoints.Value(), reward);
}

// Opens and closes the windows first, so that a listener left behind would answer the tap as well.
// The level would then rise by more than one, which is why the check is for exactly `before + 1`;
// there are cards and research enough that a shortage would not hide it.
TEST_F(ProductionWindowsTest, OneTapPromotesOnce) {
    const ManagerId dancer{Stage().ManageableID(), ManagerBonusType::ProductionBoost};
    Company().PlayerCollectibles().AddManagerCard(dancer, ManagerRarity::Common, 500);
    game->Run("cheat SetResearch 5000");
    // Neither an earlier showing nor the managers' window may still be listening.
    Open();
    Close();
    Tap("Managers", 1);
    Close();
    Open();
    const int before = Company().GetConfigById(dancer)->Level;
    // Taken before the promotion and read after it, so the text must be renewed in place, without
    // the window being opened again.
    const Ref<Text> bonus = Widget(Widget(Window()->Node(), "ValueBonus"), "Label").GetComponent<Text>();

    Tap("Promote");
    EXPECT_EQ(Company().GetConfigById(dancer)->Level, before + 1);
    EXPECT_EQ(bonus->GetText(),
              ManagerBonuses::Format(dancer.BonusType, Stage().CombinedBonuses().ProductionBoostMultiplier()));
}

// The bonus that a promotion would bring follows the arrow only while the cards are there and the slot offers it.
TEST_F(ProductionWindowsTest, TheSlotPreviewsTheNextBonusOnlyWhileAPromotionIsOffered) {
    const ManagerId dancer{Stage().ManageableID(), ManagerBonusType::ProductionBoost};
    Open();
    const Ref<AssemblyWindowManagerElement> slot =
        Window()->Node().GetComponentInChildren<AssemblyWindowManagerElement>();
    const Ref<Text> bonus = Widget(Widget(slot->Node(), "OwnBonus"), "Label").GetComponent<Text>();
    // Built at each use, because the next bonus has to be read from the view data of that moment.
    const auto preview = [&] {
        return HasSubstr("<sprite name=\"arrow\" tint=1>" + ManagerViewData::Of(dancer)->NextBonusText());
    };
    ASSERT_EQ(slot->Manager()->ID, dancer);
    // Without cards for a promotion there must be no arrow; this is the state that the rest of the
    // test departs from.
    EXPECT_THAT(bonus->GetText(), Not(HasSubstr("<sprite")));

    Company().PlayerCollectibles().AddManagerCard(dancer, ManagerRarity::Common, 500);
    // Hands the slot fresh view data, made after the cards were added.
    slot->SetManager(ManagerViewData::Of(dancer));
    EXPECT_THAT(bonus->GetText(), preview());
    // The cards are still there, so only the slot's own switch can take the preview away;
    // switching it on again must bring it back.
    slot->SetCanShowManagerUpgrade(false);
    EXPECT_EQ(bonus->GetText(), ManagerViewData::Of(dancer)->CurrentBonusText());
    slot->SetCanShowManagerUpgrade(true);
    EXPECT_THAT(bonus->GetText(), preview());
}

TEST_F(ProductionWindowsTest, TheTooltipIsOfTheManagerOnShow) {
    Open();
    const Ref<AssemblyWindowManagerElement> slot =
        Window()->Node().GetComponentInChildren<AssemblyWindowManagerElement>();
    // The same kind of bonus, with another description.
    for (const AssemblyElementId& element :
         {Site().GetAssemblyTrain().ManageableID(), Site().GetAssemblyCrane().ManageableID()}) {
        // Bar and vault share the bonus type but not the element, so a tooltip chosen by the type
        // alone would show the wrong text for one of them.
        const ManagerId id{element, ManagerBonusType::Capacity};
        slot->SetManager(ManagerViewData::Of(id));
        Tap("OwnBonus", 0.6);
        EXPECT_TRUE(Sight::ShowsText(ManagerLocaleExtensions::GetDetailedDescription(id)));
    }
}

TEST_F(ProductionWindowsTest, EachInfoCloudOpensAndClosesOnItsOwn) {
    Open();
    // Read before any tap, from the manager that the slot shows, so the test does not depend on a
    // fixed wording.
    const std::string bonus = ManagerLocaleExtensions::GetDetailedDescription(
        Window()->Node().GetComponentInChildren<AssemblyWindowManagerElement>()->Manager()->ID);
    const std::string cards = "Cards still needed";
    Tap("Portrait", 0.6);
    Tap("Cards", 0.6);
    EXPECT_TRUE(Sight::ShowsText(bonus));
    EXPECT_TRUE(Sight::ShowsText(cards));
    // A second tap on the portrait closes its own cloud; the cloud of the cards, opened after it,
    // has to stay.
    Tap("Portrait", 0.6);
    EXPECT_FALSE(Sight::ShowsText(bonus));
    EXPECT_TRUE(Sight::ShowsText(cards));
}

TEST_F(ProductionWindowsTest, AVideoBoostsTheStageByOneTierInEveryVariantThatOffersIt) {
    const Booster& booster = *Stage().GetBooster();
    // Runs on across the variants: the boost of one is still active in the next, so the videos
    // reach tiers 0, 1 and 2 in turn. The booster therefore needs at least as many levels as there
    // are variants here.
    int tier = 0;
    for (const std::string variant : {"A", "B", "C"}) {
        SCOPED_TRACE(variant);
        game->Run("cheat SetAssemblyPanelVersion " + variant);
        Open();
        // No wait after the tap; the loop below watches for the boost instead of guessing how long
        // the video takes.
        Tap("BoostVideo", 0);
        const int multiplier = booster.BoosterLevels()[tier++].multiplier;
        game->Until("the boost", [&] { return booster.Multiplier() == multiplier; });
        game->Wait(1);
        // Looked at again a second later, since one video that counted twice would by then have
        // passed the expected tier.
        EXPECT_EQ(booster.Multiplier(), multiplier);
        Close();
    }
    EXPECT_FALSE(Stage(1).GetBooster()->IsActive());

    game->Run("cheat SetAssemblyPanelVersion Old");
    Open();
    EXPECT_THROW(game->Locate("BoostVideo"), PlaytestFailure);
}

TEST_F(ProductionWindowsTest, AnEventClubsBarAndVaultShowTheirOneManagerQuietly) {
    // The setting gives a rank and the company takes an index, hence the 1 taken off.
    Cheats::Company().SetPrestigeLevelIndex(GameSettings::GetSetting<TimedEventCompanySettings>()->RequiredRank() - 1);
    // From Monday noon to the Thursday of the event.
    for (const char* line : {"away 259200", "cheat CurrentEventCompany", "until ready", "wait 1"}) game->Run(line);
    CloseOffers();
    // Without this the checks could pass or fail on the main club, having never reached the event.
    ASSERT_NE(Company().Name(), "MainComp");
    for (const char* element : {"BarTransport", "Vault"}) {
        SCOPED_TRACE(element);
        Open(element);
        const auto slots = Window()->Node().GetComponentsInChildren<AssemblyWindowManagerElement>(true);
        // Counts the slots that can really be seen, as a window may hold others that are switched
        // off, by themselves or by a parent.
        EXPECT_EQ(std::ranges::count_if(slots, [](const auto& slot) { return slot->Node().ActiveInHierarchy(); }), 1);
        Close();
    }
}

// A club with few stages shows no empty well under them; one with many scrolls within the list's greatest height.
TEST_F(ProductionWindowsTest, TheOverviewListIsAsTallAsItsRowsUpToItsGreatestHeight) {
    // Gives the height of the list and that of the content inside it. Equal heights mean no empty
    // space and nothing to scroll; content taller than the list means that it scrolls. Closes the
    // window so that the next call lays it out afresh.
    const auto heights = [this] {
        Tap("Overview", 1);
        SceneObject& window = Systems::Get<CanvasUISystem>()->GetWindowInstance<OverviewWindow>()->Node();
        SceneObject& list = Widget(window, "Stages");
        const std::pair result{list.GetComponent<RectTransform>()->Height(),
                               list.Find("Viewport/Content")->GetComponent<RectTransform>()->Height()};
        Close();
        return result;
    };
    const auto [few, fewRows] = heights();
    EXPECT_FLOAT_EQ(few, fewRows);
    EXPECT_LT(few, 700);

    // Opens every stage, so that there are more rows than the list's limit of 700 can hold.
    game->Run("cheat UnlockAndMaxOutAllLines true");
    game->Wait(2);
    const auto [many, manyRows] = heights();
    EXPECT_FLOAT_EQ(many, 700);
    EXPECT_GT(manyRows, many);
}

TEST_F(ProductionWindowsTest, TheOverviewTellsWhatEachHiredManagerDoes) {
    // One manager only, so exactly one description may appear; a row that showed a text without a
    // manager would add a second.
    Company().PlayerCollectibles().AddManagerCard({Stage().ManageableID(), ManagerBonusType::ProductionBoost},
                                                  ManagerRarity::Common, 1);
    Tap("Overview", 1);
    std::vector<std::string> shown;
    for (const auto& text :
         Systems::Get<CanvasUISystem>()->GetWindowInstance<OverviewWindow>()->Node().GetComponentsInChildren<Text>()) {
        if (text->Node().Name() == "Description") shown.push_back(text->GetText());
    }
    EXPECT_THAT(shown, ElementsAre(Localize::Text("value_boost_desc"))) << "the bar and the vault have no manager";
}

// A line of news, such as an objective's "Done!" or a long notice of the cloud save, hides no button of the club nor of
// the stage's sheet that the player may be using.
TEST_F(ProductionWindowsTest, AToastCoversNoButton) {
    // The club comes first, with no window open; the second round opens the sheet before the toast
    // is called up.
    for (const bool sheet : {false, true}) {
        SCOPED_TRACE(sheet ? "over the sheet" : "over the club");
        if (sheet) Open();
        OpenToastCommand(Localize::Text("cloud_save_unreachable")).Execute();
        game->Wait(1);
        const Ref<MessageToastWindow> toast = Systems::Get<CanvasUISystem>()->GetWindowInstance<MessageToastWindow>();
        ASSERT_TRUE(toast);
        const Rect area = Widget(toast->Node(), "Toast").GetComponent<RectTransform>()->ScreenRect();
        // Goes through the controls found on screen at this moment rather than a fixed list, so a
        // button added later is covered too.
        for (const ScreenReport::Control& control : InspectScreen().controls) {
            EXPECT_FALSE(control.rect.Overlaps(area)) << control.path;
        }
        // Gives the toast time to go, so that the next round measures its own.
        game->Wait(5);
        if (sheet) Close();
    }
}

// The club's overview stands tall, with its title where news would show; the boost's window is short, with its title
// just over that place. Either way the news keeps clear room from the title.
TEST_F(ProductionWindowsTest, AToastLeavesAWindowsTitleReadable) {
    for (const char* button : {"Overview", "Boost"}) {
        SCOPED_TRACE(button);
        Tap(button, 1.5);
        // Taken before the toast is called up, and asked of the dialogs' layer, so it is the
        // window that the button opened.
        const Ref<UIWindow> window = Systems::Get<CanvasUISystem>()->GetLayer(UILayerEnum::Dialogs)->WindowOnTop();
        ASSERT_TRUE(window);
        game->Run("cheat Toast");
        game->Wait(1);
        const Ref<MessageToastWindow> toast = Systems::Get<CanvasUISystem>()->GetWindowInstance<MessageToastWindow>();
        ASSERT_TRUE(toast);
        const Rect news = Widget(toast->Node(), "Toast").GetComponent<RectTransform>()->ScreenRect();
        const Rect title = Widget(window->Node(), "Ribbon").GetComponent<RectTransform>()->ScreenRect();
        const float room = 10;
        // The toast's rectangle grown by 10 on each side: a gap narrower than that counts as an
        // overlap.
        EXPECT_FALSE(Rect(news.x - room, news.y - room, news.width + 2 * room, news.height + 2 * room).Overlaps(title));
        // Rising out of the title's way must not push the toast past the top of the screen.
        EXPECT_LE(news.Max().y, Screen::Size().y);
        game->Wait(5);
        game->Run("key Escape");
        game->Wait(1.5);
    }
}

// Screen pixels, y up: the toast rests at 800..900, the bottom bar ends at 150, a window may let it rise to 960.
TEST(MessageToastTest, StepsAsideTheShortestWayThatIsClear) {
    const Rect rest{100, 800, 300, 100};
    // A positive `drop` moves the toast down, a negative one up. The expected values include a gap
    // of 8: below an arrow whose foot is at 700 the toast's top comes to 692, a drop of 208; above
    // a title that ends at 820 its foot comes to 828, a drop of -28.
    const struct {
        const char* what;
        std::vector<Rect> obstacles;
        // Empty when there is no window to rise over, and then the toast may only go down. With a
        // ceiling it may only go up, even where down is shorter: the title at 880 to 940 gives
        // -148 with a ceiling and 28 without.
        std::optional<float> ceiling;
        float drop;
    } cases[] = {
        {"nothing there", {}, {}, 0},
        {"something beside it", {{420, 780, 100, 100}}, {}, 0},
        {"an arrow under the claim", {{200, 700, 60, 150}}, {}, 208},
        {"a title right below the arrow", {{200, 700, 60, 150}, {50, 560, 400, 100}}, {}, 348},
        {"a window's title just under it", {{50, 700, 400, 120}}, 960, -28},
        {"the same with no window to rise over", {{50, 700, 400, 120}}, {}, 208},
        {"the same under a ceiling too low to rise: never down onto the window", {{50, 700, 400, 120}}, 905, 0},
        {"a title down to the floor", {{0, 200, 540, 700}}, {}, 0},
        {"a title up to the ceiling", {{0, 200, 540, 700}}, 960, 0},
        {"a short window's title over its top, with room above", {{50, 880, 400, 60}}, 1100, -148},
        {"the same with no window to rise over", {{50, 880, 400, 60}}, {}, 28},
    };
    // Where no clear place is left, the toast stays put. Under a title from 200 to 900 its top
    // would be at 192 and its foot at 92, below the floor of 150; over the same title its top
    // would reach 1008, past the ceiling of 960. Both give 0.
    for (const auto& [what, obstacles, ceiling, drop] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FLOAT_EQ(MessageToastWindow::DropToClear(rest, obstacles, 150, ceiling), drop);
    }
}

}  // namespace
