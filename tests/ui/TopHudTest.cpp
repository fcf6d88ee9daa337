/*
 * Tests the top HUD in a running game: which of its parts show, what the rank changes in it, how
 * the objective window skips a task and shows its progress, and the show played on a rank-up. The
 * fixture reaches the HUD through the window system and can reopen it at a chosen rank. Checks
 * read either the scene's nodes or the texts that the game's "see" command reports.
 */
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "framework/events/EventsManager.h"
#include "playtest/Sight.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/objectives/kinds/ReachProductionBoostObjective.h"
#include "support/SystemsFixture.h"
#include "support/game/RewardsFixture.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "tutorial/TutorialEvents.h"
#include "ui/hud/top/RankupParticlesEmitter.h"
#include "ui/hud/top/TopHudView.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/objectives/ObjectiveDetailsWindow.h"
#include "windows/rank/LurvanRankUpAnimation.h"
#include "windows/rank/LurvanRankUpAnimationCommand.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class TopHudTest : public RewardsFixture {
protected:
    TopHudTest() { game->Wait(1); }

    // Looks the window up at each call instead of keeping a reference, since tests close and
    // reopen the HUD between calls.
    static TopHudView& Hud() { return *Systems::Get<CanvasUISystem>()->GetWindowInstance<TopHudView>(); }
    static ObjectiveSystem& Objectives() { return *Systems::Get<ObjectiveSystem>(); }
    // A part counts as shown only if its ancestors are active too. The name must exist below the
    // HUD, as the result is dereferenced unchecked.
    static bool Shows(std::string_view part) { return Hud().Node().FindDescendant(part)->ActiveInHierarchy(); }
    // The result keeps the order of this list, so an expected list must name its parts in the same
    // order.
    static std::vector<std::string> VisibleParts() {
        std::vector<std::string> parts{"Currencies", "Prestige", "Tasks", "Sides"};
        std::erase_if(parts, [](const std::string& part) { return !Shows(part); });
        return parts;
    }
    // The dump is JSON text, so each string keeps its quotes: searching for "\"5\"" finds a label
    // that is exactly 5, not a 5 inside a longer one.
    std::string Screen() { return game->Run("see")["texts"].dump(); }

    void ReopenAtRank(int rank) {
        Systems::Get<CanvasUISystem>()->CloseDialog({.DialogName = Hud().Name(), .Animate = false});
        // Rank and objectives change while the HUD is closed, so that it opens on the new state.
        // The objectives are asked for with a number one below the rank: rank 4 takes
        // GetPrestigeObjectives(3).
        SetRank(rank);
        Objectives().SetObjectivesForPrestige(Company().GetPrestigeObjectives(rank - 1));
        Systems::Get<CanvasUISystem>()->OpenTopHud();
        game->Wait(1);
    }
    void TapAndWait(std::string_view name) {
        game->Tap(name);
        game->Wait(0.5);
    }
};

}  // namespace

TEST_F(TopHudTest, WindowsHideThePartsTheyNameAndTheHudComesBackWhole) {
    using enum HUDVisibilityFlag;
    // Pairs a flag with the parts that must stay visible under it. Flags combine: the third case
    // takes away both Prestige and Sides.
    const std::pair<HUDVisibilityFlag, std::vector<std::string>> cases[] = {
        {TopFullHidden, {}},
        {TopExtraHidden, {"Currencies", "Prestige"}},
        {TopAdditiveIconsHidden | PrestigeHidden, {"Currencies", "Tasks"}},
        {BottomFullHidden, {"Currencies", "Prestige", "Tasks", "Sides"}},
    };
    for (const auto& [flag, left] : cases) {
        EventsManager::SendEvent(HideHudPartGameEvent{flag});
        EXPECT_EQ(VisibleParts(), left);
        // The default event brings every part back, so each case starts from a whole HUD.
        EventsManager::SendEvent(ShowHudPartGameEvent{});
        EXPECT_EQ(VisibleParts().size(), 4u);
    }

    // A hide still in force as the HUD closes must not outlast it: no show event is sent here, yet
    // the reopened HUD has all four parts.
    EventsManager::SendEvent(HideHudPartGameEvent{TopFullHidden});
    ReopenAtRank(2);
    EXPECT_EQ(VisibleParts().size(), 4u);
}

// As after a rank-up, whose show closes it: it comes back in place, never with the currencies' row half off the screen.
TEST_F(TopHudTest, TheHudComesBackInItsPlaceWithNothingOffTheScreen) {
    Systems::Get<CanvasUISystem>()->CloseDialog({.DialogName = Hud().Name(), .Animate = true});
    game->Wait(1);
    Systems::Get<CanvasUISystem>()->OpenTopHud();
    // Faults are read on every frame of the opening, so a row that is off the screen only in
    // passing is caught too. The loop gives up after 30 frames, and the check after it then fails.
    for (int frame = 0; frame < 30 && Hud().AnimationStatus() != UIAnimStatus::Shown; ++frame) {
        game->Step();
        const Playtest::Answer faults = game->Run("see")["faults"];
        EXPECT_THAT(faults.dump(), Not(HasSubstr("TopHudView"))) << "frame " << frame;
    }
    EXPECT_EQ(Hud().AnimationStatus(), UIAnimStatus::Shown);
}

TEST_F(TopHudTest, TheRankDecidesOnSkipTimeWarpAndTheClosingWords) {
    // The two ranks on either side of the threshold: at 3 there is neither time warp nor skip, at
    // 4 there are both.
    for (const int rank : {3, 4}) {
        ReopenAtRank(rank);
        EXPECT_EQ(Hud().Node().FindDescendant("ShortcutTimeWarp")->Child(0).ActiveSelf(), rank == 4);
        TapAndWait("InProgress");
        EXPECT_EQ(Screen().find("SKIP") != std::string::npos, rank == 4);
        TapAndWait("Close");
    }
    ReopenAtRank(20);
    EXPECT_FALSE(Shows("Finished"));
    ReopenAtRank(21);
    EXPECT_TRUE(Shows("Finished"));
    EXPECT_FALSE(Shows("RankUp"));
    // Nothing is left to count past the last rank, so the bar shows no count such as "0/1".
    EXPECT_THAT(Screen(), Not(testing::ContainsRegex(R"("[0-9]+/[0-9]+")")));
    EXPECT_EQ(game->Run("see")["faults"].dump(), "[]");
}

TEST_F(TopHudTest, SkippingFinishesTheObjectiveAndClosesItsWindow) {
    ReopenAtRank(4);
    CommonCheatsScript::DeveloperMode() = true;
    TapAndWait("InProgress");
    TapAndWait("Skip");
    EXPECT_FALSE(IsOpen("LurvanObjectiveDetailsWindow"));
    EXPECT_THAT(Screen(), HasSubstr("CLAIM"));
}

// A task whose figures stay as they were leaves its bar alone, even if its share was worked out anew.
TEST_F(TopHudTest, TheDetailsBarMovesOnlyWithTheFiguresBesideIt) {
    // Lets the shown figures and the share be set apart from each other, so that one can change
    // without the other.
    struct Counted final : ReachProductionBoostObjective {
        std::string figures = "3/10";
        float share = 0.3f;
        std::string ProgressToDisplay() const override { return figures; }
        float Progress() const override { return share; }
    } task;
    ReopenAtRank(4);
    TapAndWait("InProgress");
    const Ref<LurvanObjectiveDetailsWindow> window =
        Systems::Get<CanvasUISystem>()->GetWindowInstance<LurvanObjectiveDetailsWindow>();
    ASSERT_TRUE(window);
    SceneObject& progress = *window->Node().FindDescendant("TaskProgress");
    const Slider& bar = *progress.GetComponent<Slider>();
    const auto figures = [&] { return progress.FindDescendant("Label")->GetComponent<Text>()->GetText(); };

    window->SetObjective(task);
    EXPECT_FLOAT_EQ(bar.NormalizedValue(), 0.3f);
    // The share goes from 0.3 to 0.9 while the text stays "3/10", so the bar must stay at 0.3.
    // Once the text reads "9/10", the same share is taken over.
    task.share = 0.9f;
    window->SetObjective(task);
    EXPECT_FLOAT_EQ(bar.NormalizedValue(), 0.3f);
    task.figures = "9/10";
    window->SetObjective(task);
    EXPECT_FLOAT_EQ(bar.NormalizedValue(), 0.9f);
    EXPECT_EQ(figures(), "9/10");
}

// One that was finished behind its window is not worth the rank's only skip: the skip button then only closes it.
TEST_F(TopHudTest, SkippingAnObjectiveFinishedMeanwhileKeepsTheRanksSkip) {
    ReopenAtRank(4);
    CommonCheatsScript::DeveloperMode() = true;
    TapAndWait("InProgress");
    const EventLog<Objective::SkippedGameEvent> skips;
    // Finishes the objective while its window is still open, so the tap on Skip meets one that is
    // already done.
    game->Run("cheat CompleteAllCurrentObjectives false");
    TapAndWait("Skip");
    EXPECT_FALSE(IsOpen("LurvanObjectiveDetailsWindow"));
    EXPECT_TRUE(skips.empty());
    CommonCheatsScript::DeveloperMode() = false;
    EXPECT_TRUE(Objectives().CanSkipObjective());
}

TEST_F(TopHudTest, TheRankUpAsksFirstUnlessTheTutorialSaysOtherwise) {
    for (int i = 0; i < 6; ++i) game->Run("cheat CompleteAllCurrentObjectives true");
    game->Wait(3);
    // Sixteen a second, for under a second each, however often the emitter was started.
    const auto sparkles = Hud().GetComponentsInChildren<RankUpParticle>().size();
    // If each of the six completions had added sparkles of its own, up to 6 x 16 = 96 could be
    // alive.
    EXPECT_GT(sparkles, 5u);
    EXPECT_LE(sparkles, 16u);

    TapAndWait("RankUp");
    TapAndWait("Cancel");
    EXPECT_EQ(Company().PrestigeLevel(), 1);

    // After this event the same tap ranks up at once, where before it asked and Cancel left the
    // level at 1.
    EventsManager::SendEvent(SetActiveRankUpConfirmationGameEvent{false});
    TapAndWait("RankUp");
    EXPECT_EQ(Company().PrestigeLevel(), 2);
    EXPECT_TRUE(Hud().GetComponentsInChildren<RankUpParticle>().empty());
}

TEST_F(TopHudTest, EachTapFinishesOneActOfTheRankShowWhichNeverEndsByItself) {
    const Ref<AnimationSystem> animations = Systems::Get<AnimationSystem>();
    animations->Animate(std::make_shared<LurvanRankUpAnimationCommand>(5, &Company()));
    game->Step();
    // The badge opens low to make room for the new stage later; with no stage to show it stays at the top.
    const auto badgeHeight = [] {
        const Ref<LurvanRankUpAnimation> show = Scene::FindFirst<LurvanRankUpAnimation>();
        const RectTransform* panel = show ? RectTransform::On(*show->Node().FindDescendant("RankPanel")) : nullptr;
        // NaN compares false with every number, so a height check made while no show exists fails
        // instead of passing by chance.
        return panel ? panel->AnchoredPosition().y : std::nanf("");
    };
    EXPECT_LT(badgeHeight(), -100);
    // Three taps finish three acts and leave everything on the screen; only the fourth lets the
    // show go.
    for (int act = 0; act < 3; ++act) game->Tap("Continue");
    EXPECT_THAT(Screen(), testing::AllOf(HasSubstr("Fire Ring"), HasSubstr("\"5\""), HasSubstr("New managers")));
    EXPECT_FLOAT_EQ(badgeHeight(), -20);
    game->Tap("Continue");
    EXPECT_FALSE(animations->IsPlayingChestAnimation());

    // The pooled view again, for a rank that brings nothing.
    animations->Animate(std::make_shared<LurvanRankUpAnimationCommand>(21, &Company()));
    // Ten seconds without a tap play the acts out, and the show must still be there after them.
    game->Wait(10);
    EXPECT_THAT(Screen(), testing::AllOf(HasSubstr("\"21\""), Not(HasSubstr("New stage"))));
    EXPECT_FLOAT_EQ(badgeHeight(), 0);
    game->Key(KeyCode::Escape);
    game->Wait(0.5);
    EXPECT_FALSE(animations->IsPlayingChestAnimation());
    // The key that ends the show must not also reach the popup that asks whether to quit.
    EXPECT_FALSE(IsOpen("YesNoPopup"));
}

TEST_F(TopHudTest, TheGearSaysWhyItIsGreyInsteadOfOpeningNothing) {
    // The place is taken once, while the button still works, and both taps go to that point rather
    // than to the name.
    const Vector2 gear = game->Locate("Settings");
    Selectable& button = *Hud().Node().FindDescendant("Settings")->GetComponent<Selectable>();
    button.SetInteractable(false);
    game->Tap(gear);
    // After the news of the first start.
    game->Wait(3);
    EXPECT_TRUE(Sight::ShowsText("once Vivi"));
    EXPECT_FALSE(IsOpen("SettingsWindow"));

    // The explanation has to be gone first, or the check below could not tell that a working gear
    // brings none.
    game->Wait(5);
    button.SetInteractable(true);
    game->Tap(gear);
    game->Wait(1);
    EXPECT_FALSE(Sight::ShowsText("once Vivi"));
    EXPECT_TRUE(IsOpen("SettingsWindow"));
}
