#include "economy/managers/ManagerConfig.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyCrane.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenInspector.h"
#include "playtest/GameReport.h"
#include "playtest/Sight.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/objectives/kinds/CollectionObjective.h"
#include "rewards/objectives/kinds/UpgradeAssemblyManagerObjective.h"
#include "rewards/recurring/RecurringReward.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "save/SaveSystem.h"
#include "store/StoreItemSettings.h"
#include "store/items/AStoreItem.h"
#include "store/items/RecurringStoreItem.h"
#include "support/game/RewardsFixture.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialSettings.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialArrow.h"
#include "tutorial/overlay/TutorialMessage.h"
#include "tutorial/scenario/ATutorialScenario.h"
#include "tutorial/steps/ClaimObjectiveIfAnyStep.h"
#include "tutorial/steps/EarnSteps.h"
#include "tutorial/steps/ExplainChestStep.h"
#include "tutorial/steps/ManagerSteps.h"
#include "tutorial/steps/ResearchSteps.h"
#include "tutorial/steps/StoreSteps.h"
#include "tutorial/steps/UpgradeSteps.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/chest/ChestAnimation.h"
#include "windows/dialogs/HudOverlayView.h"
#include "windows/dialogs/YesNoPopupMediator.h"
#include "windows/wheel/WheelOfFortuneWindow.h"

namespace {

using Step = std::shared_ptr<AScenarioStep>;
using TutorialClub::GetObjective;

// One lesson of the second rank, played as its scenario plays it.
class OneLesson : public ATutorialScenario {
public:
    explicit OneLesson(std::function<Step()> make) : _make(std::move(make)) {}

    TutorialScenarioEnum ScenarioEnum() const override { return TutorialScenarioEnum::SecondPrestige; }
    PrefsKeysEnum ProgressSaveKey() const override { return PrefsKeysEnum::TutorialSecondPrestige; }

private:
    void BuildTutorialFlow() override { AddStep(_make()); }
    void TutorialInit() override {}

    std::function<Step()> _make;
};

// A question of the game's own, as the back key on the club brings it.
void AskWhetherToLeave() {
    YesNoPopupData question;
    question.TitleKey = "native_popup_exit_game";
    question.TextTranslationKey = "native_popup_exit_question";
    question.LeftKey = "yes";
    question.RightKey = "no";
    OpenWindowCommand<YesNoPopup, YesNoPopupData>(question).Execute();
}

// At the second rank, with the game's own scenarios out of the way.
class RankLessonsTest : public RewardsFixture {
protected:
    RankLessonsTest() {
        game->Run("cheat IncreasePrestige true");
        game->Wait(1);
        game->Quit();
        LaunchToReady();
        game->Wait(1);
    }

    static TutorialSystem& Tutorial() { return *Systems::Get<TutorialSystem>(); }

    void Play(std::function<Step()> make) {
        TutorialSettings::Get().SetForceDisableTutorials(false);
        for (const auto scenario : {TutorialScenarioEnum::FirstPrestige, TutorialScenarioEnum::SecondPrestige,
                                    TutorialScenarioEnum::ThirdPrestige})
            Tutorial().Remove(scenario);
        Tutorial().Add(std::make_shared<OneLesson>(std::move(make)),
                       [](ATutorialScenario& scenario) { return !scenario.IsCompleted(); });
        Tutorial().RefreshTutorials();
    }
    bool IsPlaying() const { return TutorialGuide::IsRunning(); }

    // Whether the arrow, wherever it bobs, lies over that line of a window.
    static bool ArrowCovers(std::string_view text) {
        const auto arrow = Tutorial().GetTutorialArrow()->Footprint();
        if (!arrow) ADD_FAILURE() << "no arrow";
        const ScreenReport screen = InspectScreen();
        const auto label = std::ranges::find(screen.texts, text, &ScreenReport::Label::text);
        if (label == screen.texts.end()) ADD_FAILURE() << "no " << text;
        return arrow && label != screen.texts.end() && arrow->Overlaps(label->rect);
    }

    void TapThroughAnimations() {
        game->Wait(0.5);
        for (int taps = 0; taps < 60 && Systems::Get<AnimationSystem>()->IsPlayingChestAnimation(); ++taps) {
            game->Tap(Vector2(270, 130));
            game->Wait(0.5);
        }
    }

    // Only objectives on show count, so those before it are done and claimed.
    void ShowObjective(const std::string& id) {
        const auto objective = GetObjective(id);
        for (int claims = 0; claims < 6 && !TutorialClub::IsOnShow(objective); ++claims) {
            Systems::Get<ObjectiveSystem>()->CompleteAllCurrentObjectives();
            game->Wait(0.5);
            game->Tap("Claim");
            TapThroughAnimations();
        }
        ASSERT_TRUE(TutorialClub::IsOnShow(objective));
    }

    // In any order.
    static std::vector<std::string> StoreItemNames() {
        std::vector<std::string> names;
        for (const auto& item : StoreItemSettings::Current().GetStoreItems()) names.push_back(item->ObjectName());
        std::ranges::sort(names);
        return names;
    }

    static Step Promotion() {
        return std::make_shared<UpgradeManagerObjectiveStep>(
            GetObjective<UpgradeAssemblyManagerObjective>("prestige_2_upgrade_manager"), "tut_manager_3",
            "tut_manager_5", true);
    }
    static Step FreeChest() {
        return std::make_shared<CollectFreeChestStep>(GetObjective("prestige_2_collect_chest"), "tut_free_chest",
                                                      "tut_free_chest_2", TutorialSettings::Get().customTutorialBox,
                                                      true);
    }
};

TEST_F(RankLessonsTest, ALessonEndedHalfwayTakesAllThatItPutUpWithIt) {
    const std::vector<std::string> store = StoreItemNames();
    const std::vector<std::pair<const char*, std::function<Step()>>> lessons = {
        {"promotion", &Promotion},
        {"free chest", &FreeChest},
        {"research",
         [] {
             return std::make_shared<HowResearchPointsWorksStep>(
                 "tut_research", TutorialMessagePlacementEnum::HowResearchPointsWorks, true, true);
         }},
        // It waits for a claim that never comes.
        {"claim", [] { return std::make_shared<ClaimObjectiveIfAnyStep>(true); }},
    };
    for (const auto& [name, make] : lessons) {
        SCOPED_TRACE(name);
        Play(make);
        game->Wait(3);
        ASSERT_TRUE(IsPlaying());
        Tutorial().TerminateTutorial();
        game->Wait(1);
        EXPECT_FALSE(TutorialWindows::Find<HudOverlayView>());
        EXPECT_FALSE(TutorialWindows::Find<TutorialMessage>());
        EXPECT_THAT(TutorialGuide::ArrowTargets(), testing::IsEmpty());
        EXPECT_EQ(StoreItemNames(), store);
        EXPECT_TRUE(GameReport::IsWindowOpen("TopHudView"));
    }
}

TEST_F(RankLessonsTest, APromotionLeadsThePlayerBackInAfterBackingOut) {
    ShowObjective("prestige_2_upgrade_manager");
    Play(&Promotion);
    game->Wait(2);
    EXPECT_TRUE(TutorialWindows::Find<HudOverlayView>());
    game->Tap("Managers");
    game->Wait(1.5);
    EXPECT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
    // Back in the club, the way in is shown again.
    game->Key(KeyCode::Escape);
    game->Wait(1.5);
    ASSERT_FALSE(GameReport::IsWindowOpen("ManagersWindow"));
    EXPECT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));

    const auto manager = GetObjective<UpgradeAssemblyManagerObjective>("prestige_2_upgrade_manager");
    const ManagerConfig& config = *Company().GetConfigById(manager->TargetManager());
    game->Tap("Managers");
    game->Wait(1.5);
    game->Tap(TutorialGuide::ArrowTargets().at(0));
    game->Wait(1.5);
    EXPECT_FALSE(TutorialWindows::Find<HudOverlayView>());
    game->Tap("Promote");
    TapThroughAnimations();
    game->Wait(1);
    EXPECT_EQ(config.Level, manager->TargetLevel());
    EXPECT_FALSE(IsPlaying());
    EXPECT_FALSE(GameReport::IsWindowOpen("ManagersWindow"));
}

TEST_F(RankLessonsTest, TheFreeChestIsReadyAndTheStoreGetsItsOwnBack) {
    ShowObjective("prestige_2_collect_chest");
    auto& chests = *TutorialSettings::Get().customTutorialBox->GetRecurringReward();
    while (chests.NumberOfRewards().Value() > 0) chests.Claim();
    Play(&FreeChest);
    EXPECT_EQ(chests.NumberOfRewards().Value(), 1);
    game->Wait(2);
    game->Tap("Store");
    game->Wait(2);
    game->Tap("FreeChest");
    TapThroughAnimations();
    game->Wait(1);
    EXPECT_FALSE(IsPlaying());
    EXPECT_TRUE(GetObjective("prestige_2_collect_chest")->IsCompleted());
    const auto& items = StoreItemSettings::Current().GetStoreItems();
    EXPECT_EQ(std::ranges::count(items, TutorialSettings::Get().customTutorialBox), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<FreeBoxItem>(items.back()));
    EXPECT_FALSE(GameReport::IsWindowOpen("StoreWindow"));
}

TEST_F(RankLessonsTest, TheArrowIntoTheManagersLeavesTheirCountReadable) {
    ShowObjective("prestige_2_upgrade_manager");
    Play(&Promotion);
    game->Wait(2);
    game->Tap("Managers");
    game->Wait(1.5);
    // The count of those hired, out of however many managers the company has.
    const ScreenReport screen = InspectScreen();
    const auto count = std::ranges::find_if(screen.texts, [](const ScreenReport::Label& label) {
        return label.text.starts_with("3 of ") && label.text.ends_with(" hired");
    });
    ASSERT_NE(count, screen.texts.end());
    EXPECT_FALSE(ArrowCovers(count->text));
    // Nor does it lie on the card beside the one it points at.
    const auto arrow = Tutorial().GetTutorialArrow()->Footprint();
    ASSERT_TRUE(arrow);
    ASSERT_EQ(TutorialGuide::ArrowTargets().size(), 1U);
    const Vector2 target = TutorialGuide::ArrowTargets().front();
    for (const ScreenReport::Control& control : InspectScreen().controls) {
        if (!control.rect.Contains(target)) EXPECT_FALSE(arrow->Overlaps(control.rect)) << control.path;
    }
}

// The host speaks over the managers' window that the lesson leads into; a window that comes over that one hides the
// words until it goes.
TEST_F(RankLessonsTest, TheHostsWordsStayWithTheWindowTheyAreAbout) {
    ShowObjective("prestige_2_upgrade_manager");
    Play(&Promotion);
    game->Wait(2);
    game->Tap("Managers");
    game->Wait(1.5);
    const auto shown = [] {
        const Ref<TutorialMessage> message = TutorialWindows::Find<TutorialMessage>();
        return message && message->GetCanvas().Enabled();
    };
    ASSERT_TRUE(shown());

    AskWhetherToLeave();
    game->Wait(1);
    ASSERT_TRUE(Sight::ShowsText("Leaving already?"));
    EXPECT_FALSE(shown());
    CloseWindowCommand(TutorialWindows::TopWindow()->Node()).Execute();
    game->Wait(1);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(IsPlaying());
}

// The word on a chest's first card is gone once the player taps on to the next one, and takes the dimming with it.
TEST_F(RankLessonsTest, TheWordOnAChestsCardLeavesWithTheCard) {
    game->Run("cheat ClaimManagerCards Common 6 3");
    game->Wait(0.2);
    ASSERT_TRUE(Systems::Get<AnimationSystem>()->IsPlayingChestAnimation());
    Play([] {
        return std::make_shared<ExplainChestStep>(ChestPopupAnimationState::RewardIdle, "tut_manager_1",
                                                  TutorialMessagePlacementEnum::ChestAnimation);
    });
    const auto shown = [] {
        const Ref<TutorialMessage> message = TutorialWindows::Find<TutorialMessage>();
        return message && message->GetCanvas().Enabled();
    };
    for (int taps = 0; taps < 10 && !shown(); ++taps) {
        game->Tap(Vector2(270, 130));
        game->Wait(1);
    }
    ASSERT_TRUE(shown());

    game->Tap(Vector2(270, 130));
    game->Wait(1.5);
    ASSERT_TRUE(Systems::Get<AnimationSystem>()->IsPlayingChestAnimation());
    EXPECT_FALSE(shown());
    TapThroughAnimations();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(IsPlaying());
}

TEST_F(RankLessonsTest, TheArrowIntoTheStoreLeavesTheChestsNamesReadable) {
    ShowObjective("prestige_2_collect_chest");
    Play(&FreeChest);
    game->Wait(2);
    game->Tap("Store");
    game->Wait(2);
    EXPECT_FALSE(ArrowCovers("Silver Chest"));
}

TEST_F(RankLessonsTest, TheVaultLessonSaysItsLineOnceAndLeavesTheWindowToTheArrow) {
    Play([]() -> Step {
        return std::make_shared<UpgradeAssemblyToLevelStep>(
            TutorialClub::FirstSite().GetAssemblyCrane().ManageableID(), 2, BigValue(1000),
            UpgradeLesson{.display = TaskDisplayType::TutorialMessage, .message = "tut_crane_1"});
    });
    game->Wait(2);
    EXPECT_TRUE(Sight::ShowsText("Cash is piling up"));
    ASSERT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
    game->Tap(TutorialGuide::ArrowTargets().at(0));
    game->Wait(1.5);
    ASSERT_TRUE(GameReport::IsWindowOpen("AssemblyCraneWindow"));
    EXPECT_FALSE(Sight::ShowsText("Cash is piling up"));
    EXPECT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
    EXPECT_TRUE(IsPlaying());
}

TEST_F(RankLessonsTest, TheHostAsksForATapBeforeTheBoostIsPointedAt) {
    using enum TaskDisplayType;
    Play([] {
        return std::make_shared<EarnCurrencyObjectiveStep>(
            GetObjective<CollectionObjective>("prestige_2_earn_research"), TutorialMessage | TaskPanel | BottomHud,
            true);
    });
    game->Wait(2);
    ASSERT_TRUE(TutorialGuide::WaitsForTap());
    EXPECT_THAT(TutorialGuide::ArrowTargets(), testing::IsEmpty());

    game->Tap(Vector2(270, 500));
    game->Wait(1);
    EXPECT_FALSE(TutorialGuide::WaitsForTap());
    ASSERT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
    EXPECT_LT(glm::distance(TutorialGuide::ArrowTargets().at(0), game->Locate("Boost")), 40);
    EXPECT_TRUE(IsPlaying());
}

constexpr const char* AtTheButton = "Feeling lucky, boss?";

// The lesson that comes at a rank, in a club reloaded at that rank with the tutorial on.
class LessonAtRankTest : public LaunchFixture {
protected:
    explicit LessonAtRankTest(int rank) {
        LaunchToReady();
        ReloadAtRank(rank);
        game->Wait(1.5);
        CloseOffers();
        TutorialSettings::Get().SetForceDisableTutorials(false);
        Systems::Get<TutorialSystem>()->RefreshTutorials();
    }
};

// The lucky wheel's lesson, as it comes at the fourth rank.
class WheelLessonTest : public LessonAtRankTest {
protected:
    WheelLessonTest() : LessonAtRankTest(4) {}

    static bool IsDimmed() { return TutorialWindows::Find<HudOverlayView>() != nullptr; }
};

// The host's words are about the button: from the first frame they can be read, the club is dimmed and the arrow is
// on the button. A window that the game opens over them meanwhile hides them until it is closed.
TEST_F(WheelLessonTest, TheHostSpeaksOverTheArrowAndNotOverAWindowThatComesMeanwhile) {
    for (int frame = 0; frame < 300 && !Sight::ShowsText(AtTheButton); ++frame) game->Wait(1.0 / 30);
    ASSERT_TRUE(Sight::ShowsText(AtTheButton));
    EXPECT_TRUE(IsDimmed());
    EXPECT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));

    game->Wait(1);
    AskWhetherToLeave();
    game->Wait(1);
    ASSERT_TRUE(Sight::ShowsText("Leaving already?"));
    EXPECT_FALSE(Sight::ShowsText(AtTheButton));

    CloseWindowCommand(TutorialWindows::TopWindow()->Node()).Execute();
    game->Wait(1);
    EXPECT_FALSE(Sight::ShowsText("Leaving already?"));
    EXPECT_TRUE(Sight::ShowsText(AtTheButton));
    EXPECT_TRUE(TutorialGuide::IsRunning());
}

// Through the lesson as a player goes: the button, the free spin, the prize. Then the wheel is the wheel again.
TEST_F(WheelLessonTest, OneSpinEndsTheLessonAndLeavesTheWheelAsItIs) {
    const auto pointedAt = [this] {
        for (int frame = 0; frame < 300 && TutorialGuide::ArrowTargets().empty(); ++frame) game->Wait(1.0 / 30);
        EXPECT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
        return TutorialGuide::ArrowTargets().empty() ? Vector2() : TutorialGuide::ArrowTargets().front();
    };
    game->Wait(1.5);
    game->Tap(pointedAt());
    game->Wait(2);
    ASSERT_TRUE(TutorialWindows::Find<WheelOfFortuneWindow>());
    game->Tap(pointedAt());
    game->Until("the lesson's end", [] { return !TutorialGuide::IsRunning(); });
    EXPECT_FALSE(WheelOfFortuneSystem::State().IsTutorialStage);
    EXPECT_FALSE(WheelOfFortuneSystem::State().ForceReward);
}

}  // namespace

namespace {

// The season's lesson, as it comes at the fifth rank.
class SeasonLessonTest : public LessonAtRankTest {
protected:
    SeasonLessonTest() : LessonAtRankTest(5) {}
};

// The club is reloaded (a restart onto the cloud's save, say) while the host's words are still on their way in: the
// lesson goes with the club it was about, and leaves no error behind.
TEST_F(SeasonLessonTest, AReloadAsTheHostBeginsToSpeakEndsTheLessonQuietly) {
    std::vector<std::string> errors;
    const Subscription listening = EngineLog::Listen([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    const auto opening = [] {
        const Ref<TutorialMessage> message = TutorialWindows::Find<TutorialMessage>();
        return message && message->AnimationStatus() != UIAnimStatus::Shown;
    };
    for (int frame = 0; frame < 600 && !opening(); ++frame) game->Wait(1.0 / 60);
    ASSERT_TRUE(opening());

    game->Run("cheat ReloadGameplay");
    game->Wait(1);
    game->Run("until ready");
    game->Wait(1);
    EXPECT_THAT(errors, testing::IsEmpty());
    // Nor is it counted as had.
    EXPECT_NE(Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::TutorialFifthPrestige), 1);
}

}  // namespace
