#include "economy/boosters/Booster.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/ManagerConfig.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInspector.h"
#include "engine/ui/controls/Button.h"
#include "playtest/GameReport.h"
#include "playtest/Sight.h"
#include "rewards/ClaimRewardVisualsData.h"
#include "rewards/chests/BoxReward.h"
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
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialArrow.h"
#include "tutorial/overlay/TutorialMessage.h"
#include "tutorial/scenario/ATutorialScenario.h"
#include "tutorial/scenarios/ScenarioFifthPrestige.h"
#include "tutorial/steps/BasicSteps.h"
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
#include "windows/dialogs/GeneralInfoWindowMediator.h"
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

// Where the arrow stands, seen from the middle of what it points at: (1, 1) at the top right, (0, -1) below.
Vector2 ArrowSide() {
    const Ref<TutorialArrow> arrow = Systems::Get<TutorialSystem>()->GetTutorialArrow();
    const auto footprint = arrow ? arrow->Footprint() : std::nullopt;
    if (!footprint || TutorialGuide::ArrowTargets().empty()) {
        ADD_FAILURE() << "no arrow";
        return {};
    }
    const Vector2 away = footprint->Center() - TutorialGuide::ArrowTargets().front();
    const float along = std::max(std::abs(away.x), std::abs(away.y));
    const auto side = [along](float offset) {
        return std::abs(offset) < along / 4 ? 0.0f : std::copysign(1.0f, offset);
    };
    return {side(away.x), side(away.y)};
}

// The arrow is drawn whole.
bool ArrowOnTheScreen() {
    const Ref<TutorialArrow> arrow = Systems::Get<TutorialSystem>()->GetTutorialArrow();
    const auto footprint = arrow ? arrow->Footprint() : std::nullopt;
    const Rect screen{0, 0, Screen::Size().x, Screen::Size().y};
    return footprint && footprint->Intersection(screen).Size() == footprint->Size();
}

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

    // The vault's lesson of one line: upgrade the vault to its second level, with that much cash to do it.
    void PlayTheVaultLesson(BigValue cash) {
        Play([cash]() -> Step {
            return std::make_shared<UpgradeAssemblyToLevelStep>(
                TutorialClub::FirstSite().GetAssemblyCrane().ManageableID(), 2, cash,
                UpgradeLesson{.display = TaskDisplayType::TutorialMessage, .message = "tut_crane_1"});
        });
    }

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
        return std::make_shared<CollectFreeChestStep>(GetObjective("prestige_2_collect_chest"), "tut_free_chest", "",
                                                      TutorialSettings::Get().customTutorialBox, true);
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

// At the managers' button from above, at the card from its right edge pointing left, at the promote button from below.
TEST_F(RankLessonsTest, ThePromotionsArrowComesFromItsOwnSideOfEachButton) {
    ShowObjective("prestige_2_upgrade_manager");
    Play(&Promotion);
    game->Wait(2);
    EXPECT_EQ(ArrowSide(), Vector2(0, 1));
    game->Tap("Managers");
    game->Wait(1.5);
    EXPECT_EQ(ArrowSide(), Vector2(1, 0));
    ASSERT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
    game->Tap(TutorialGuide::ArrowTargets().front());
    game->Wait(1.5);
    EXPECT_EQ(ArrowSide(), Vector2(0, -1));
    EXPECT_TRUE(IsPlaying());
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

    // The manager's own window, where the arrow leads next, is what the words are about as well.
    ASSERT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
    game->Tap(TutorialGuide::ArrowTargets().front());
    game->Wait(1.5);
    ASSERT_TRUE(GameReport::IsWindowOpen("ManagerDetailsFullscreenWindowBase"));
    EXPECT_TRUE(shown());
    EXPECT_TRUE(IsPlaying());
}

// The host's words at the foot of the managers window lie over none of its cards: the list ends above them, and has
// its length back once they have gone.
TEST_F(RankLessonsTest, TheManagersListEndsAboveTheHostsWords) {
    ShowObjective("prestige_2_upgrade_manager");
    const auto listBottom = [] {
        return RectTransform::Of(*Scene::Find("ManagersWindow")->FindDescendant("Viewport")).ScreenRect().y;
    };
    game->Tap("Managers");
    game->Wait(1.5);
    const float full = listBottom();
    game->Run("key Escape");
    game->Wait(1);

    Play(&Promotion);
    game->Wait(2);
    game->Tap("Managers");
    game->Wait(1.5);
    ASSERT_TRUE(TutorialWindows::Find<TutorialMessage>()->ScreenRect());
    EXPECT_GT(listBottom(), full + 50);
    const Playtest::Answer seen = Sight::Overlaps();
    for (const auto& overlap : seen["overlaps"])
        EXPECT_NE(overlap.value("one", ""), "TutorialMessage") << overlap.dump();

    Tutorial().TerminateTutorial();
    game->Wait(1);
    EXPECT_FLOAT_EQ(listBottom(), full);
}

// A window that is drawn over the host's words, as a notice is, hides them; the tap that closes it is not taken for
// the tap on the words that they wait for.
TEST_F(RankLessonsTest, AWindowOverTheHostsWordsHidesThemAndKeepsItsTap) {
    Play([] {
        return std::make_shared<TapToCloseTutorialMessageStep>("tutorial_1_6",
                                                               TutorialMessagePlacementEnum::CashTransportation);
    });
    game->Wait(2);
    const auto shown = [] {
        const Ref<TutorialMessage> message = TutorialWindows::Find<TutorialMessage>();
        return message && message->GetCanvas().Enabled();
    };
    ASSERT_TRUE(shown());

    GeneralInfoWindowData notice;
    notice.TextKey = "event_info_finished";
    OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(notice, {.forceShow = true}).Execute();
    game->Wait(1);
    EXPECT_FALSE(shown());
    game->Tap("Ok");
    game->Wait(1);
    ASSERT_FALSE(TutorialWindows::Find<IGeneralInfoWindow>());
    EXPECT_TRUE(shown());
    ASSERT_TRUE(IsPlaying());

    game->Tap(Vector2(270, 500));
    game->Wait(1);
    EXPECT_FALSE(IsPlaying());
}

// The host's words about the first stage, and those asking the club to earn, leave the stage's level button in sight
// and tappable: under it, or above it.
TEST_F(RankLessonsTest, TheWordsAboutTheFirstStageLeaveItsLevelButtonInSight) {
    const std::pair<const char*, std::function<Step()>> lessons[] = {
        {"the stage's lesson",
         [] {
             return std::make_shared<TapToCloseTutorialMessageStep>("tutorial_1_10",
                                                                    TutorialMessagePlacementEnum::EarnCurrencyToExpand);
         }},
        {"the lesson on earning",
         [] {
             using enum TaskDisplayType;
             return std::make_shared<EarnCurrencyObjectiveStep>(
                 GetObjective<CollectionObjective>("prestige_2_earn_research"), TutorialMessage | TaskPanel | BottomHud,
                 true);
         }},
    };
    Systems::Get<AssemblySiteSystem>()->UnlockAssemblyLine(0);
    for (const auto& [lesson, make] : lessons) {
        SCOPED_TRACE(lesson);
        Play(make);
        game->Wait(2);
        const Ref<TutorialMessage> message = TutorialWindows::Find<TutorialMessage>();
        ASSERT_TRUE(message && message->ScreenRect());
        const Ref<IRegisteredElement> button =
            TutorialElements::Find({RegisteredElementType::AssemblyLevelButton, TutorialClub::Line(0).IdText()});
        ASSERT_TRUE(button);
        const ScreenReport screen = InspectScreen();
        const auto control = std::ranges::find(screen.controls, &button->Node(), &ScreenReport::Control::object);
        ASSERT_NE(control, screen.controls.end());
        EXPECT_FALSE(message->ScreenRect()->Overlaps(control->rect));
        EXPECT_TRUE(control->tapPoint);
        Tutorial().Remove(TutorialScenarioEnum::SecondPrestige);
        game->Wait(1);
    }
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

// The host's words about a chest leave the chest, its cards and their names in sight: over a card, and over the
// summary of them all.
class ChestWordsTest : public RankLessonsTest, public testing::WithParamInterface<ChestPopupAnimationState> {};

TEST_P(ChestWordsTest, LeaveTheChestAndItsCardsInSight) {
    const ChestPopupAnimationState state = GetParam();
    const bool summary = state == ChestPopupAnimationState::Summary;
    // A chest paid for a mission, as at the second rank, whose panel stands over the cards.
    const auto mission = GetObjective<Objective>("prestige_2_upgrade_hatchback");
    ASSERT_TRUE(mission);
    BoxReward::CreateReward("Gold", "")
        ->ClaimReward(ClaimRewardVisualsData(
                          ChestAnimationData(ObjectivePanelData{mission, mission->DescriptionLabel()}, "", {})),
                      GainType::Earned);
    game->Wait(0.2);
    ASSERT_TRUE(Systems::Get<AnimationSystem>()->IsPlayingChestAnimation());
    Play([state, summary] {
        return std::make_shared<ExplainChestStep>(state, "tut_manager_1",
                                                  summary ? TutorialMessagePlacementEnum::ChestAnimationSummary
                                                          : TutorialMessagePlacementEnum::ChestAnimation);
    });
    const auto shown = [] {
        const Ref<TutorialMessage> message = TutorialWindows::Find<TutorialMessage>();
        return message && message->GetCanvas().Enabled() ? message->ScreenRect() : std::nullopt;
    };
    for (int taps = 0; taps < 12 && !shown(); ++taps) {
        game->Tap(Vector2(270, 130));
        for (int frame = 0; frame < 45 && !shown(); ++frame) game->Wait(1.0 / 30);
    }
    // As the words come, when the chest may still be on its way out, and once all has settled.
    int seen = 0;
    for (const double then : {0.0, 1.0}) {
        if (then > 0) game->Wait(then);
        const auto words = shown();
        ASSERT_TRUE(words);
        const Ref<ChestAnimation> show = Scene::FindAll<ChestAnimation>().front();
        seen = 0;
        for (const Ref<RectTransform>& part : show->Node().GetComponentsInChildren<RectTransform>()) {
            const std::string& name = part->Node().Name();
            const bool kept = name.starts_with("ChestPicture") || name == "CardFront" || name == "CardFace" ||
                              name == "Name" || name == "Does" || name == "NameLine" || name == "Hint" ||
                              (summary && name == "Mission");
            float alpha = 1;
            for (const Ref<CanvasGroup>& group : part->Node().GetComponentsInParent<CanvasGroup>())
                alpha *= group->Alpha();
            if (!kept || !part->Node().ActiveInHierarchy() || alpha < 0.01f) continue;
            ++seen;
            const Rect at = part->ScreenRect();
            EXPECT_FALSE(words->Overlaps(at)) << name << " at y " << at.y << " to " << at.Max().y << ", the words at y "
                                              << words->y << " to " << words->Max().y;
        }
    }
    EXPECT_GE(seen, summary ? 4 : 3);
    TapThroughAnimations();
    EXPECT_FALSE(IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(RankLessons, ChestWordsTest,
                         testing::Values(ChestPopupAnimationState::RewardIdle, ChestPopupAnimationState::Summary));

TEST_F(RankLessonsTest, TheArrowIntoTheStoreLeavesTheChestsNamesReadable) {
    ShowObjective("prestige_2_collect_chest");
    Play(&FreeChest);
    game->Wait(2);
    game->Tap("Store");
    game->Wait(2);
    EXPECT_FALSE(ArrowCovers("Silver Chest"));
}

// A lesson of one line keeps its message to the end, on the screen all the while that the window it leads into comes
// in, and the arrow goes on to the upgrade button there.
TEST_F(RankLessonsTest, TheVaultLessonKeepsItsOneLineToTheUpgrade) {
    PlayTheVaultLesson(BigValue(1e6));
    game->Wait(2);
    EXPECT_TRUE(Sight::ShowsText("Cash is piling up"));
    ASSERT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
    game->Tap(TutorialGuide::ArrowTargets().at(0));
    for (int frame = 0; frame < Playtest::FramesPerSecond * 3 / 2; ++frame) {
        game->Step();
        ASSERT_TRUE(Sight::ShowsText("Cash is piling up")) << "frame " << frame;
    }
    ASSERT_TRUE(GameReport::IsWindowOpen("AssemblyCraneWindow"));
    ASSERT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
    game->Tap(TutorialGuide::ArrowTargets().at(0));
    game->Wait(1);
    EXPECT_EQ(TutorialClub::FirstSite().GetAssemblyCrane().Level().Value(), 2);
    EXPECT_FALSE(IsPlaying());
    EXPECT_FALSE(TutorialWindows::Find<TutorialMessage>());
}

// A reload tears the club down under the lesson (a restart onto the cloud's save, say): the lesson asks nothing more of
// the club that has gone, and the game plays on without an error.
TEST_F(RankLessonsTest, AReloadUnderTheVaultLessonEndsItQuietly) {
    PlayTheVaultLesson(BigValue(1000));
    game->Wait(2);
    ASSERT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
    game->Run("cheat ReloadGameplay");
    game->Wait(1);
    game->Run("until ready");
    game->Wait(1);
    EXPECT_EQ(TutorialClub::FirstSite().GetAssemblyCrane().Level().Value(), 1);
}

// The boost is pointed at from the start, while the host asks for a tap anywhere.
TEST_F(RankLessonsTest, TheBoostIsPointedAtWhileTheHostSpeaks) {
    using enum TaskDisplayType;
    Play([] {
        return std::make_shared<EarnCurrencyObjectiveStep>(
            GetObjective<CollectionObjective>("prestige_2_earn_research"), TutorialMessage | TaskPanel | BottomHud,
            true);
    });
    game->Wait(2);
    ASSERT_TRUE(TutorialGuide::WaitsForTap());
    ASSERT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
    EXPECT_LT(glm::distance(TutorialGuide::ArrowTargets().at(0), game->Locate("Boost")), 40);

    game->Tap(Vector2(270, 500));
    game->Wait(1);
    EXPECT_FALSE(TutorialGuide::WaitsForTap());
    ASSERT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
    EXPECT_LT(glm::distance(TutorialGuide::ArrowTargets().at(0), game->Locate("Boost")), 40);
    EXPECT_TRUE(IsPlaying());
}

// The boost's button opens a window, and the arrow goes on to the boost in it; closed unboosted, the arrow is back at
// the bar's button. Once boosted, it is done, and it does not come back when the boost runs out.
TEST_F(RankLessonsTest, TheBoostsArrowGoesOnIntoItsWindowUntilTheClubIsBoosted) {
    using enum TaskDisplayType;
    Play([] {
        return std::make_shared<EarnCurrencyObjectiveStep>(
            GetObjective<CollectionObjective>("prestige_2_earn_research"), TaskPanel | BottomHud, true);
    });
    game->Wait(2);
    const auto pointsAt = [&](std::string_view name) {
        const std::vector<Vector2> arrows = TutorialGuide::ArrowTargets();
        EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array());
        return arrows.size() == 1 && glm::distance(arrows.front(), game->Locate(name)) < 40;
    };
    ASSERT_TRUE(pointsAt("BoostSlot/Boost"));
    for (const bool boost : {false, true}) {
        SCOPED_TRACE(boost ? "boosted" : "closed unboosted");
        game->Tap(TutorialGuide::ArrowTargets().at(0));
        game->Wait(1.5);
        ASSERT_TRUE(GameReport::IsWindowOpen("MarrokAdBoostPopup"));
        EXPECT_TRUE(pointsAt("AdBoostPopup/Renew"));
        if (!boost) {
            game->Key(KeyCode::Escape);
            game->Wait(1.5);
            EXPECT_TRUE(pointsAt("BoostSlot/Boost"));
            continue;
        }
        game->Tap(TutorialGuide::ArrowTargets().at(0));
        game->Wait(1);
        EXPECT_TRUE(Company().GetBooster().IsActive());
        EXPECT_THAT(TutorialGuide::ArrowTargets(), testing::IsEmpty());
    }
    game->Key(KeyCode::Escape);
    Company().GetBooster().ExpireBooster();
    game->Wait(1.5);
    EXPECT_TRUE(IsPlaying());
    EXPECT_THAT(TutorialGuide::ArrowTargets(), testing::IsEmpty());
}

constexpr const char* AtTheButton = "Feeling lucky, boss?";

// The lesson that comes at a rank, in a club reloaded at that rank with the tutorial on.
class LessonAtRankTest : public LaunchFixture {
protected:
    // The commands set the game up before the rank is reached.
    explicit LessonAtRankTest(int rank, const std::vector<std::string>& commands = {}) {
        LaunchToReady();
        for (const std::string& command : commands) game->Run(command);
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

// The host speaks first; then the club dims and the arrow comes from above a corner of the button. A window that the
// game opens over the words meanwhile hides them until it is closed.
TEST_F(WheelLessonTest, TheArrowFollowsTheHostsWordsAndAWindowMeanwhileHidesThem) {
    for (int frame = 0; frame < 300 && !Sight::ShowsText(AtTheButton); ++frame) game->Wait(1.0 / 30);
    ASSERT_TRUE(Sight::ShowsText(AtTheButton));
    EXPECT_THAT(TutorialGuide::ArrowTargets(), testing::IsEmpty()) << "while the words come in";
    game->Wait(1);
    EXPECT_TRUE(IsDimmed());
    // From above the button's corner; the button stands at the screen's right edge, so the arrow comes from the left.
    EXPECT_EQ(ArrowSide(), Vector2(-1, 1));
    EXPECT_TRUE(ArrowOnTheScreen());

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
    const Vector2 spin = pointedAt();
    // The host's words stand just above the free spin: the arrow comes from below.
    EXPECT_EQ(ArrowSide(), Vector2(0, -1));
    EXPECT_TRUE(ArrowOnTheScreen());
    game->Tap(spin);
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

bool IsSeasonPassOpen() { return GameReport::IsWindowOpen(ScenarioFifthPrestige::SeasonPassWindowName); }

// The words, then the arrow from above a corner of the rewards button; the button opens the season's window, and that
// ends the lesson for good.
TEST_F(SeasonLessonTest, TheRewardsButtonOpensTheSeasonAndEndsTheLesson) {
    game->Until("the arrow", [] { return !TutorialGuide::ArrowTargets().empty(); });
    EXPECT_TRUE(TutorialWindows::Find<TutorialMessage>());
    // From above the button's corner; the button stands at the screen's left edge, so the arrow comes from the right.
    EXPECT_EQ(ArrowSide(), Vector2(1, 1));
    EXPECT_TRUE(ArrowOnTheScreen());
    game->Tap(TutorialGuide::ArrowTargets().front());
    game->Until("the season's window", &IsSeasonPassOpen);
    game->Until("the lesson's end", [] { return !TutorialGuide::IsRunning(); });
    EXPECT_EQ(Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::TutorialFifthPrestige), 1);
}

// A tap on the button that opens nothing does not hold the club: the lesson ends five seconds later.
TEST_F(SeasonLessonTest, ATapThatOpensNothingEndsTheLessonFiveSecondsLater) {
    const auto opening = [] {
        const Ref<TutorialMessage> message = TutorialWindows::Find<TutorialMessage>();
        return message && message->AnimationStatus() != UIAnimStatus::Shown;
    };
    game->Until("the host's words", opening);
    // The button loses what it does while the host begins to speak, before the lesson listens to it.
    const Ref<IRegisteredElement> element = TutorialElements::Find(RegisteredElementType::BottomHudRewardsButton);
    ASSERT_TRUE(element);
    element->GetComponentInChildren<Button>(true)->OnClick().Clear();
    game->Until("the arrow", [] { return !TutorialGuide::ArrowTargets().empty(); });
    game->Tap(TutorialGuide::ArrowTargets().front());
    game->Wait(4);
    EXPECT_FALSE(IsSeasonPassOpen());
    EXPECT_TRUE(TutorialGuide::IsRunning());
    game->Wait(1.5);
    EXPECT_FALSE(TutorialGuide::IsRunning());
    EXPECT_EQ(Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::TutorialFifthPrestige), 1);
}

// What the host's words lie over that the player taps or reads, but for the amounts that pass under them.
std::vector<std::string> UnderTheWords() {
    std::vector<std::string> found;
    const Playtest::Answer seen = Sight::Overlaps();
    for (const auto& overlap : seen["overlaps"]) {
        const std::string other = overlap.value("other", "");
        const bool passing = other.find("/TrayAmount") != std::string::npos ||
                             other.find("/AisleSideAmount/") != std::string::npos ||
                             other.find("/Floater/") != std::string::npos;
        if (overlap.value("one", "") == "TutorialMessage" && !passing) found.push_back(overlap.dump());
    }
    return found;
}

// With the widest margins on a small screen, the first stage for sale's sign stands just above the bottom bar, where
// the host's words come in, and the left column of buttons reaches down beside them: the club scrolls up out of their
// way as they come, and they keep beside the column. Nothing lies under them once the arrow shows.
class SeasonLessonWithMarginsTest : public LessonAtRankTest {
protected:
    SeasonLessonWithMarginsTest() : LessonAtRankTest(5, {"cheat SetNotchMargins 1 1"}) {}
};

TEST_F(SeasonLessonWithMarginsTest, TheClubMakesWayForTheHostsWords) {
    const auto words = [] {
        const Ref<TutorialMessage> message = TutorialWindows::Find<TutorialMessage>();
        return message ? message->ScreenRect() : std::nullopt;
    };
    game->Until("the host's words", [&] { return words().has_value(); });
    const auto inTheWay = [&] {
        return std::ranges::any_of(TutorialElements::ClubSignsOnScreen(), [&](const TutorialElements::ClubSign& sign) {
            return sign.OnScreen.Overlaps(*words());
        });
    };
    ASSERT_TRUE(inTheWay()) << "the stage's sign stands where the words come";
    game->Until("the arrow", [] { return !TutorialGuide::ArrowTargets().empty(); });
    EXPECT_THAT(UnderTheWords(), testing::IsEmpty());
}

// The club is reloaded (a restart onto the cloud's save, say) while the host's words are still on their way in: the
// lesson goes with the club it was about, and leaves no error behind.
TEST_F(SeasonLessonTest, AReloadAsTheHostBeginsToSpeakEndsTheLessonQuietly) {
    std::vector<std::string> errors;
    const Subscription listening = EngineLog::Listen([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error && !EngineLog::IsOfflineError(line)) errors.emplace_back(line);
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

// Past the bar's lesson at the third rank, the rank's next task needs the stage for sale: the arrow shows it.
TEST_F(RankLessonsTest, AfterTheBarsLessonTheArrowShowsTheStageForSale) {
    game->Run("cheat IncreasePrestige true");
    game->Wait(1);
    game->Quit();
    LaunchToReady();
    TutorialSettings::Get().SetForceDisableTutorials(false);
    Tutorial().RefreshTutorials();
    game->Wait(2);
    ASSERT_EQ(TutorialClub::Company().PrestigeLevel(), 3);
    // The bar's level button, then the upgrade in its window.
    for (int step = 0; step < 2; ++step) {
        ASSERT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1)) << "step " << step;
        game->Tap(TutorialGuide::ArrowTargets().at(0));
        game->Wait(1);
    }
    ASSERT_EQ(TutorialClub::FirstSite().GetAssemblyTrain().Level().Value(), 2);
    game->Run("key Escape");
    game->Wait(1);
    ASSERT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
    EXPECT_LT(glm::distance(TutorialGuide::ArrowTargets().at(0), game->Locate("UnlockButton")), 80);
    game->Tap(TutorialGuide::ArrowTargets().at(0));
    game->Wait(1);
    EXPECT_THAT(TutorialGuide::ArrowTargets(), testing::IsEmpty()) << "once the stage is bought";
}
