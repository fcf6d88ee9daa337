#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/ASceneBuildingSystem.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInspector.h"
#include "engine/ui/Text.h"
#include "events/company/TimedEventCompanySettings.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "framework/pools/PoolSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "playtest/GameReport.h"
#include "playtest/Playtest.h"
#include "playtest/gallery/Gallery.h"
#include "support/CoveredAmounts.h"
#include "support/SystemsFixture.h"
#include "tools/cheats/Cheats.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/guidance/Pointing.h"
#include "tutorial/guidance/TutorialElements.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/screen/ScreenAreaSystem.h"
#include "world/audio/AudioAssetContainer.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/bar/BarTransportView.h"
#include "world/biome/BiomeComponent.h"
#include "world/biome/LurvanAssetsSettings.h"
#include "world/biome/LurvanSceneBuildingSystem.h"
#include "world/buildings/BarVisuals.h"
#include "world/buildings/BuildingAnchors.h"
#include "world/buildings/DanceStageVisuals.h"
#include "world/buildings/VaultVisuals.h"
#include "world/elements/AssemblyElementMediator.h"
#include "world/elements/KeepInSight.h"
#include "world/figures/BartenderView.h"
#include "world/figures/BodyguardAnimator.h"
#include "world/floaters/LurvanCurrencyFloater.h"
#include "world/input/CameraSystem.h"
#include "world/props/CargoLabel.h"
#include "world/props/LeveledProps.h"
#include "world/region/ClubSight.h"
#include "world/stage/DanceStageView.h"
#include "world/stage/StagePodiumLine.h"
#include "world/theme/GameLighting.h"
#include "world/train/TrainCartView.h"
#include "world/vault/VaultView.h"

namespace {

// What covers what among the amounts written in the club, over that many seconds.
std::set<std::string> AmountsCoveringEachOther(Playtest& game, const SceneObject& club, double seconds) {
    CoveredAmounts covered;
    for (int frame = 0; frame < seconds * 30; ++frame) {
        game.Wait(1.0 / 30);
        covered.Look(club);
    }
    return covered.Lasting();
}

// The real game, on a new profile.
class ClubTest : public testing::Test {
protected:
    ClubTest() { game.Run("until ready"); }
    void TearDown() override { EXPECT_EQ(game.Run("state")["errors"], expectedErrors); }

    static AssemblySiteSystem& Sites() { return *Systems::Get<AssemblySiteSystem>(); }
    static AssemblyCompany& Company() { return *Sites().CurrentAssemblyCompany(); }
    static AssemblySite& Site() { return *Company().GetAssemblySite(0); }
    static AssemblyLine& Line(int index) { return *Site().GetAssemblyLine(index); }
    static SceneObject& Club() { return Sites().AssemblyCompanyParent()->Child(0); }
    static DanceStageView& Stage(int index) { return *Club().GetComponentsInChildren<DanceStageView>(true).at(index); }
    template <class T>
    static int Shown() {
        return static_cast<int>(Club().GetComponentsInChildren<T>().size());
    }
    void RankUpTo(int clubs) {
        Company().SetPrestigeLevelIndex(Company().GetAssemblySite(clubs - 1)->GetAssemblyLine(0)->UnlockPrestige - 2);
        RankUp();
    }
    // The club stays hidden until the rank's chest has been opened.
    void RankUp() {
        game.Run("cheat IncreasePrestige true");
        game.Wait(1);
        // Saving comes back on when the chest and the reload are over; the new rank's show follows them.
        const auto isOver = [] {
            return Systems::Get<GameFlowSystem>()->IsSavingEnabled() && GameReport::IsReady() &&
                   !Systems::Get<AnimationSystem>()->IsPlayingChestAnimation();
        };
        for (int tap = 0; tap < 80 && !isOver(); ++tap) {
            if (Systems::Get<AnimationSystem>()->IsPlayingChestAnimation()) game.Run("key Escape");
            game.Wait(0.5);
        }
    }
    // The rank that opens that many clubs, two seconds on; the clubs' parent.
    const SceneObject& OpenClubs(int clubs) {
        RankUpTo(clubs);
        game.Wait(2);
        return *Sites().AssemblyCompanyParent();
    }
    // The rank that opens that many clubs, with every stage of them bought and upgraded.
    void OpenFullClubs(int clubs) {
        RankUpTo(clubs);
        game.Run("cheat FillSites");
        // The cheat fills stages that the rank has not opened yet, which their views show only once made anew.
        game.Run("cheat ReloadGameplay");
        game.Wait(0.2);
        game.Run("until ready");
        game.Wait(2);
    }
    static Ref<SceneObject> BuildingOf(int stage) {
        return Stage(stage).GetComponentInChildren<DanceStageVisuals>(true)->Building();
    }
    static bool HandIsShown() { return Stage(0).Node().FindDescendant("Hand")->ActiveInHierarchy(); }

    void BuyFirstStage() {
        game.Wait(1);
        game.Tap("UnlockButton");
        game.Wait(1.5);
    }

    Playtest game{{.tutorial = false}};
    int expectedErrors = 0;
};

TEST_F(ClubTest, ATappedStageEarnsCashByWayOfTheBarAndTheVault) {
    EXPECT_FALSE(BuildingOf(0));
    BuyFirstStage();
    ASSERT_TRUE(BuildingOf(0));
    EXPECT_GT(Shown<StageClientView>(), 0);
    const BigValue cash = Company().SoftCurrency.Value();

    game.Tap("StageTap");
    game.Until("an amount to float up", [] { return Shown<LurvanCurrencyFloater>() == 1; }, 20);
    game.Until("the takings to reach the bar", [] { return Site().GetAssemblyCrane().WarehouseCargo.Value() > 0; }, 20);
    game.Until("the cash to arrive", [&] { return Company().SoftCurrency.Value() > cash; }, 20);
    game.Wait(2.5);
    EXPECT_EQ(Shown<LurvanCurrencyFloater>(), 0);
}

TEST_F(ClubTest, TheHandComesSoonAtFirstAndLaterOnceThePlayerHasTapped) {
    BuyFirstStage();
    EXPECT_FALSE(HandIsShown());
    game.Wait(3);
    EXPECT_TRUE(HandIsShown());

    game.Tap("StageTap");
    game.Until("the dance to end", [] { return !Line(0).ProductionOngoing.Value(); });
    game.Wait(14);
    EXPECT_FALSE(HandIsShown());
    game.Wait(1.5);
    EXPECT_TRUE(HandIsShown());
}

// One pointer at a time: the hand steps aside while a lesson's arrow points, here or anywhere else, and comes back
// after.
TEST_F(ClubTest, TheHandStepsAsideWhileALessonsArrowPoints) {
    BuyFirstStage();
    game.Wait(3);
    ASSERT_TRUE(HandIsShown());
    {
        const Subscription arrow = PointAt({RegisteredElementType::AssemblyLineWorker, Line(0).IdText()}, Arrows::Down);
        game.Wait(1);
        ASSERT_THAT(TutorialGuide::ArrowTargets(), testing::SizeIs(1));
        EXPECT_FALSE(HandIsShown());
    }
    game.Wait(1);
    EXPECT_THAT(TutorialGuide::ArrowTargets(), testing::IsEmpty());
    EXPECT_TRUE(HandIsShown());
}

// Nor does it wave over a stage whose taps a lesson holds, as it does while only the rank-up is live.
TEST_F(ClubTest, TheHandWaitsWhileALessonHoldsTheStagesTaps) {
    BuyFirstStage();
    game.Wait(3);
    ASSERT_TRUE(HandIsShown());
    const RegisteredElementId tap{RegisteredElementType::AssemblyLineDispatcher, Line(0).IdText()};
    TutorialElements::Disable({tap});
    game.Wait(1);
    EXPECT_FALSE(HandIsShown());
    TutorialElements::Enable({tap});
    game.Wait(1);
    EXPECT_TRUE(HandIsShown());
}

// A hired stage dances by itself: a tap on it asks for a dance as before, and its window is a tap on the level away.
TEST_F(ClubTest, AHiredStageStillTakesItsTapsWithoutOpeningItsWindow) {
    BuyFirstStage();
    game.Run("cheat AutomateAllActiveLines");
    game.Wait(1);
    ASSERT_TRUE(Line(0).IsAutomated());
    EXPECT_TRUE(Stage(0).Node().FindDescendant("ManagerTap")->ActiveInHierarchy());

    game.Tap("StageTap");
    game.Wait(1);
    EXPECT_THAT(game.Run("state")["windows"].dump(), testing::Not(testing::HasSubstr("AssemblyLineWindow")));
    EXPECT_TRUE(Line(0).ProductionOngoing.Value());
}

// A tap while the dancer is still dancing cannot start another dance, but it is not ignored in silence: the ring jumps.
TEST_F(ClubTest, ATapDuringADanceMakesItsRingJump) {
    BuyFirstStage();
    const Ref<SceneObject> ring =
        &Stage(0).GetComponentInChildren<DanceStageVisuals>(true)->GetStagePodiumLine()->Node();
    game.Tap("StageTap");
    game.Until("the dance to start", [] { return Line(0).ProductionOngoing.Value(); }, 5);
    game.Wait(0.3);
    const Vector3 atRest = ring->LocalScale();
    game.Wait(0.2);
    EXPECT_EQ(ring->LocalScale(), atRest) << "the ring moves without a tap";
    game.Tap("StageTap");
    game.Wait(0.1);
    EXPECT_NE(ring->LocalScale(), atRest);
    game.Wait(1);
    EXPECT_EQ(ring->LocalScale(), atRest) << "the ring does not settle back";
}

TEST_F(ClubTest, OnlyTheStageThatIsForSaleTakesMoney) {
    Company().SoftCurrency.SetValue(1e6);
    // Locked, and beyond this rank.
    for (const int stage : {1, 5}) {
        Stage(stage).TriggerUnlockTap();
        Stage(stage).TapAssemblyElement();
    }
    EXPECT_EQ(Company().SoftCurrency.Value().mainValue, 1e6);

    const double price = Line(0).GetUnlockCostSoft().mainValue;
    Stage(0).TriggerUnlockTap();
    Stage(0).TriggerUnlockTap();
    EXPECT_EQ(Company().SoftCurrency.Value().mainValue, 1e6 - price);
    EXPECT_EQ(Site().GetNumUnlockedLines(), 1);
}

// A price out of reach says how long the takings need for it, and nothing while nothing is earned or once it is paid.
TEST_F(ClubTest, TheNextStagesSignSaysHowLongTheTakingsNeed) {
    BuyFirstStage();
    const auto wait = [] {
        const Ref<SceneObject> chip = Stage(1).Node().FindDescendant("Wait");
        const Ref<Text> label = chip && chip->ActiveInHierarchy() ? chip->GetComponentInChildren<Text>() : nullptr;
        return label ? std::string(label->GetText()) : std::string();
    };
    EXPECT_EQ(wait(), "") << "a stage that earns only when tapped gives no estimate";

    game.Run("cheat AutomateAllActiveLines");
    // Until the first takings reach the vault.
    const double before = Company().SoftCurrency.Value().mainValue;
    for (int step = 0; step < 60 && Company().SoftCurrency.Value().mainValue == before; ++step) game.Wait(0.5);
    const double missing = Line(1).GetUnlockCostSoft().mainValue - Company().SoftCurrency.Value().mainValue;
    const double seconds = missing / Company().GetIncomePerSecond().mainValue;
    ASSERT_GT(seconds, 1);
    // Under a minute, the seconds alone.
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    EXPECT_EQ(wait(), span.TotalMinutes() < 1 ? fmt::format("in {}s", span.Seconds())
                                              : "in " + TimeSpanExtensions::FormatTimeSpanForDisplay(span, true));

    Company().SoftCurrency.SetValue(Line(1).GetUnlockCostSoft());
    game.Wait(0.5);
    EXPECT_EQ(wait(), "");
}

TEST_F(ClubTest, UpgradesThatOvertakeEachOtherLeaveOneOfEverything) {
    BuyFirstStage();
    for (const int level : {10, 25, 26, 400}) {
        Line(0).SetLevel(level, 1);
        Site().GetAssemblyTrain().SetLevel(level, 1);
        Site().GetAssemblyCrane().SetLevel(level, 1);
        game.Wait(level == 25 ? 0.4 : 0.1);
    }
    game.Wait(2);

    ASSERT_EQ(Shown<DanceStageAnchors>(), 1);
    const auto anchors = Club().GetComponentInChildren<DanceStageAnchors>();
    EXPECT_EQ(Shown<StageClientView>(), std::ssize(anchors->ClientAnchors));
    EXPECT_LT(glm::distance(Stage(0).ManagerGameObject()->Position(), anchors->DancerAnchor->Position()), 0.01f);
    EXPECT_EQ(BuildingOf(0)->LocalPosition(), Vector3());
    EXPECT_EQ(Shown<BarAnchors>(), 1);
    EXPECT_EQ(Shown<BartenderView>(), 1);
    EXPECT_EQ(Shown<VaultAnchors>(), 1);
    EXPECT_GT(Shown<TrainCartView>(), 1);
    EXPECT_EQ(Shown<TrainCartView>(), Site().GetAssemblyTrain().NumCars.Value());
    EXPECT_EQ(Shown<BodyguardAnimator>(), Site().GetAssemblyCrane().Cranes.Value());
}

// The old bar and vault sink for 0.3 s. The new bar stands in its place at once and lets the dust cover it 0.3 s
// later; the new vault bounces up, and its look is complete once its door has swung open for a second.
TEST_F(ClubTest, TheNewBarStandsInPlaceAndTheNewVaultIsCompleteOnceItsDoorHasOpened) {
    BuyFirstStage();
    const Ref<BarVisuals> bar = Club().GetComponentInChildren<BarVisuals>();
    const Ref<VaultVisuals> vault = Club().GetComponentInChildren<VaultVisuals>();
    const std::string oldBar = bar->Building()->Name();
    double elapsed = 0;
    std::map<const FactoryBuildingVisuals*, double> completeAfter;
    const Subscription listening = EventsManager::AddListener<BuildingVisualsUpdatedGameEvent>(
        [&](const BuildingVisualsUpdatedGameEvent& event) { completeAfter.emplace(event.Visuals.Get(), elapsed); });
    Site().GetAssemblyTrain().SetLevel(10, 1);
    Site().GetAssemblyCrane().SetLevel(10, 1);

    std::optional<Vector3> newBarFirstAt;
    for (int frame = 0; frame < 60; ++frame) {
        game.Wait(1.0 / 30);
        elapsed += 1.0 / 30;
        const Ref<SceneObject>& shown = bar->Building();
        if (!newBarFirstAt && shown && shown->Name() != oldBar) newBarFirstAt = shown->LocalPosition();
    }
    ASSERT_TRUE(newBarFirstAt);
    EXPECT_EQ(*newBarFirstAt, bar->Building()->LocalPosition());
    EXPECT_NEAR(completeAfter.at(bar.Get()), 0.3 + 0.3, 0.07);
    EXPECT_NEAR(completeAfter.at(vault.Get()), 0.3 + 0.2 + 1, 0.07);
}

TEST_F(ClubTest, ARankUpLeavesNothingOfTheOldClubInThePooledViews) {
    BuyFirstStage();
    Line(0).SetLevel(400, 1);
    Site().GetAssemblyTrain().SetLevel(400, 1);
    Site().GetAssemblyCrane().SetLevel(400, 1);
    game.Wait(0.4);

    RankUp();
    game.Wait(2);

    EXPECT_EQ(Shown<DanceStageView>(), 3);
    EXPECT_EQ(Shown<DanceStageAnchors>(), 0);
    EXPECT_EQ(Shown<StageClientView>(), 0);
    EXPECT_EQ(Shown<BarAnchors>(), 1);
    EXPECT_EQ(Shown<VaultAnchors>(), 1);
    EXPECT_EQ(Shown<BartenderView>(), 1);
    EXPECT_EQ(Shown<TrainCartView>(), 1);
    EXPECT_EQ(Shown<BodyguardAnimator>(), 1);
}

TEST_F(ClubTest, AStageIsBoughtInItsOwnClubWhicheverIsSelected) {
    AssemblyLine& elsewhere = *Company().GetAssemblySite(1)->GetAssemblyLine(0);
    Company().SetPrestigeLevelIndex(elsewhere.UnlockPrestige - 2);
    RankUp();
    Sites().SelectSite(1).Forget();
    Company().SoftCurrency.SetValue(1e30);

    Stage(0).TriggerUnlockTap();
    EXPECT_TRUE(Line(0).Unlocked());
    EXPECT_FALSE(Company().GetAssemblySite(1)->GetAssemblyLine(0)->Unlocked());
}

TEST_F(ClubTest, EveryStageCarriesAHostessOfItsOwnClub) {
    for (const Ref<DanceStageView>& stage : Club().GetComponentsInChildren<DanceStageView>(true))
        EXPECT_EQ(stage->Node().GetComponentsInChildren<HostessView>(true).size(), 1);

    for (const auto& [folder, biome] : {std::pair("Basic", BiomeCategoryEnum::Basic),
                                        {"Gentleman", BiomeCategoryEnum::Gentleman},
                                        {"Western", BiomeCategoryEnum::Western},
                                        {"Japan", BiomeCategoryEnum::Japan}}) {
        const Template<DanceStageView> stage(std::string("world/") + folder + "/Stage");
        ASSERT_EQ(stage->BiomeType, biome);
        EXPECT_EQ(stage->Node().GetComponentInChildren<HostessView>(true)->BiomeType, biome) << folder;
    }
}

TEST_F(ClubTest, TheFrontierAndLanternClubsEachShowASignaturePieceOfTheirOwn) {
    // They share their biomes with events' clubs; the pieces are theirs alone.
    RankUpTo(5);
    const SceneObject& clubs = *Sites().AssemblyCompanyParent();
    ASSERT_EQ(clubs.ChildCount(), 5);
    for (int site = 0; site < clubs.ChildCount(); ++site) {
        Systems::Get<ASceneBuildingSystem>()->CompleteSite(site);
        EXPECT_EQ(clubs.Child(site).FindDescendant("FrontierSign") != nullptr, site == 3) << site;
        EXPECT_EQ(clubs.Child(site).FindDescendant("LanternRow") != nullptr, site == 4) << site;
    }
}

TEST_F(ClubTest, TheBarsLoopFollowsTheFirstWaiterOnHisRounds) {
    BuyFirstStage();
    game.Tap("StageTap");
    const BarTransportView& bar = *Club().GetComponentInChildren<BarTransportView>();
    const Vector3 start = bar.AssemblyLocomotiveTransform()->Position();
    game.Until("the waiter to set off", [&] { return bar.AssemblyLocomotiveTransform()->Position() != start; }, 20);
    game.Wait(0.5);

    const Ref<AudioSource> loop =
        Systems::Get<BrintAudioSystem>()->GetPlayingInstance(AudioAssetContainer::GetAssetByName("bar_loop"));
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->Node().Position(), bar.AssemblyLocomotiveTransform()->Position());
}

TEST_F(ClubTest, AnEmitterCallsBackOnlyItsOwnFloatersInFlight) {
    const Ref<CurrencyFloater> original = Template<LurvanCurrencyFloater>("world/shared/LurvanCurrencyFloater").Get();
    GenericFloater first(&Club(), original), second(&Club(), original);
    first.Emit({});
    game.Wait(2.5);
    second.Emit({});
    first.Dispose();
    EXPECT_EQ(Shown<LurvanCurrencyFloater>(), 1);
    second.Dispose();
    EXPECT_EQ(Shown<LurvanCurrencyFloater>(), 0);
}

// A floater writes its amount as every amount of the game is written, after a plus sign.
TEST_F(ClubTest, AFloatingAmountIsWrittenWithItsSuffix) {
    const Ref<CurrencyFloater> original = Template<LurvanCurrencyFloater>("world/shared/LurvanCurrencyFloater").Get();
    GenericFloater floaters(&Club(), original);
    for (const auto& [amount, shown] : {std::pair{526'710.0, "+526.71K"}, {52'671.0, "+52.67K"}, {12.3456, "+12.35"}}) {
        floaters.Emit({{}, BigValue(amount)});
        const auto floater = Club().GetComponentsInChildren<LurvanCurrencyFloater>();
        ASSERT_EQ(floater.size(), 1u);
        EXPECT_EQ(floater[0]->Node().GetComponentInChildren<Text>(true)->GetText(), shown);
        floaters.Dispose();
    }
}

TEST_F(ClubTest, TheWarningThatTheBarIsTooSlowStaysReadableOverTheAmountsRisingPastIt) {
    // The warnings come from the third rank on.
    RankUp();
    RankUp();
    game.Run("cheat FillSites");
    Site().GetAssemblyTrain().SetLevel(1, 1);
    const BarTransportView& bar = *Club().GetComponentInChildren<BarTransportView>();
    game.Until("the bar to be too slow", [&] { return bar.GetUpgradeRequiredTooltipState(); }, 10);

    const Ref<CurrencyFloater> original = Template<LurvanCurrencyFloater>("world/shared/LurvanCurrencyFloater").Get();
    GenericFloater floaters(&Club(), original);
    floaters.Emit({bar.Node().FindDescendant("SlowTooltip")->Position(), BigValue(57)});
    game.Wait(0.3);

    // Back to front.
    const std::vector<ScreenReport::Label> texts = InspectScreen().texts;
    const auto find = [&](std::string_view start) {
        return std::ranges::find_if(texts,
                                    [&](const ScreenReport::Label& label) { return label.text.starts_with(start); });
    };
    const auto warning = find("Waiters too slow"), amount = find("+57");
    ASSERT_NE(warning, texts.end());
    ASSERT_NE(amount, texts.end());
    ASSERT_TRUE(warning->rect.Overlaps(amount->rect));
    EXPECT_GT(warning - texts.begin(), amount - texts.begin()) << "the warning is drawn under the amount";
}

// Waiters who pass each other in the aisle would write their trays over each other: the one behind gives way.
TEST_F(ClubTest, NoTwoTrayAmountsCoverEachOtherAsTheWaitersPass) {
    game.Run("cheat FillSites");
    game.Wait(3);
    std::vector<std::pair<Ref<CanvasGroup>, Ref<Text>>> trays;
    for (int i = 0; i < 5; ++i) {
        const Ref<SceneObject> tray = Club().FindDescendant("TrayAmount" + std::to_string(i));
        ASSERT_TRUE(tray);
        trays.emplace_back(tray->GetComponent<CanvasGroup>(), tray->FindDescendant("Value")->GetComponent<Text>());
    }
    // A touch for a single frame, as a waiter steps in, cannot be seen; two amounts that cover each other longer can.
    int covered = 0, yielded = 0;
    std::set<std::pair<int, int>> before;
    for (int frame = 0; frame < 30 * 40; ++frame) {
        game.Wait(1.0 / 30);
        std::vector<std::optional<Rect>> readable(trays.size());
        std::set<std::pair<int, int>> now;
        for (int i = 0; i < std::ssize(trays); ++i) {
            const auto& [group, text] = trays[i];
            if (!text->IsActiveAndEnabled() || text->GetText().empty()) continue;
            if (group->Alpha() < 0.5f) {
                ++yielded;
                continue;
            }
            readable[i] = text->GetRectTransform().ScreenRect();
            for (int j = 0; j < i; ++j) {
                if (readable[j] && readable[j]->Overlaps(*readable[i])) now.emplace(j, i);
            }
        }
        covered +=
            static_cast<int>(std::ranges::count_if(now, [&](const auto& pair) { return before.contains(pair); }));
        before = std::move(now);
    }
    EXPECT_EQ(covered, 0);
    EXPECT_GT(yielded, 0) << "no two waiters passed each other";
}

// Every amount the club writes, trays, guards' loads, what waits at the bar and at the stages, and what floats up from
// a sale or a delivery, stays readable: none covers another for longer than a frame as the takings flow at their
// fastest.
TEST_F(ClubTest, NoAmountInTheClubCoversAnotherWhileTheTakingsFlow) {
    game.Run("cheat FillSites");
    game.Wait(3);
    const std::set<std::string> lasting = AmountsCoveringEachOther(game, Club(), 20);
    EXPECT_TRUE(lasting.empty()) << fmt::format("{}", fmt::join(lasting, "\n"));
}

TEST_F(ClubTest, EachWaiterShowsHisOwnTrayWhenTheBarComesBackIntoSight) {
    AssemblyTrain& head = Site().GetAssemblyTrain();
    head.SetLevel(400, 1);
    game.Wait(0.5);
    BarTransportView& bar = *Club().GetComponentInChildren<BarTransportView>();
    ASSERT_TRUE(bar.TryGetTrain(1));
    const auto trayOf = [&](int waiter) { return bar.TryGetTrain(waiter)->GetComponentInChildren<LeveledProps>(); };

    // The last amount told is not the head waiter's.
    head.CurrentCargo.SetValue(head.Capacity.Value());
    Site().GetBonusAssemblyTrains().front()->CurrentCargo.SetValue(0);
    bar.SetIsRendererVisible(false);
    bar.SetIsRendererVisible(true);
    game.Wait(LeveledProps::SmoothTime + 0.5);
    EXPECT_GT(trayOf(0)->CurrentProps(), 0);
    EXPECT_EQ(trayOf(1)->CurrentProps(), 0);
}

TEST_F(ClubTest, AStageBackInSightShowsItsCountWhereItIsInTheFirstFrame) {
    BuyFirstStage();
    DanceStageView& stage = Stage(0);
    const SceneObject& amount = *stage.Node().FindDescendant("AisleSideAmount");
    const Text& count = *amount.FindDescendant("Value")->GetComponent<Text>();
    stage.SetIsRendererVisible(false);
    EXPECT_TRUE(amount.GetComponent<CargoLabel>()->Resting());
    stage.SetVault(500, 0);
    game.Wait(0.3);
    const std::string unseen = count.GetText();
    stage.SetIsRendererVisible(true);
    EXPECT_FALSE(amount.GetComponent<CargoLabel>()->Resting());
    EXPECT_NE(count.GetText(), unseen);
    EXPECT_NE(count.GetText(), "500");
    game.Wait(1);
    EXPECT_EQ(count.GetText(), "500");
}

TEST_F(ClubTest, AClubOutOfSightRestsItsLooksAndIsWhereItsModelIsBeforeItComesBackIntoView) {
    RankUpTo(2);
    game.Run("cheat FillSites");
    game.Wait(2);
    const SceneObject& club = Club();
    const SceneObject& next = Sites().AssemblyCompanyParent()->Child(1);
    const ClubSight& sight = *club.GetComponent<ClubSight>();
    const auto resting = [](const SceneObject& of) {
        return of.GetComponentInChildren<KeepInSight>()->Resting() &&
               of.GetComponentInChildren<AnimationPlayer>()->Resting();
    };
    ASSERT_TRUE(sight.Shows());
    EXPECT_FALSE(resting(club));

    Sites().SelectSite(1).Forget();
    game.Wait(3);
    ASSERT_FALSE(sight.Shows());
    EXPECT_TRUE(resting(club));
    EXPECT_FALSE(resting(next));

    // The model runs on; the figures wait where they were.
    const AssemblyTrain& head = Site().GetAssemblyTrain();
    const BarTransportView& bar = *club.GetComponentInChildren<BarTransportView>();
    const TrainCartView& waiter = *bar.TryGetTrain(0);
    std::vector<const AssemblyTrain*> trains{&head};
    for (const auto& bonus : Site().GetBonusAssemblyTrains())
        if (bar.TryGetTrain(static_cast<int>(trains.size()))) trains.push_back(bonus.get());
    ASSERT_GT(trains.size(), 1u);
    const auto guards = club.GetComponentsInChildren<BodyguardAnimator>();
    const auto guardPlaces = [&] {
        std::vector<Vector3> places;
        for (const auto& guard : guards) places.push_back(guard->Node().Position());
        return places;
    };
    const Vector3 left = waiter.Node().LocalPosition();
    const std::vector<Vector3> guardsLeft = guardPlaces();
    const float distance = head.TrainCurvePosition.Value();
    const BigValue cash = Company().SoftCurrency.Value();
    game.Wait(2);
    EXPECT_NE(head.TrainCurvePosition.Value(), distance);
    EXPECT_GT(Company().SoftCurrency.Value(), cash);
    EXPECT_EQ(waiter.Node().LocalPosition(), left);
    EXPECT_EQ(guardPlaces(), guardsLeft);

    // Flying back, the club is told before any of it is in view, and every waiter stands where his train is, and
    // every guard where the vault's model has him: placing them afresh moves nobody.
    const auto renderers = club.GetComponentsInChildren<MeshRenderer>();
    const auto anyInView = [&] {
        return std::ranges::any_of(renderers, [](const auto& each) { return each->IsVisible(); });
    };
    const auto modelPlace = [&](const AssemblyTrain& train, const TrainCartView& figure) {
        return train.GetTrainTrack()
            ->GetCurvePointFromDistance(train.TrainCurvePosition.Value(), figure.GetLength())
            .Position;
    };
    const AssemblyCrane& crane = Site().GetAssemblyCrane();
    VaultView& vault = *club.GetComponentInChildren<VaultView>();
    Sites().SelectSite(0).Forget();
    int toldAt = -1;
    int seenAt = -1;
    for (int frame = 0; frame < 150 && seenAt < 0; ++frame) {
        game.Wait(1.0 / 30);
        if (toldAt < 0 && sight.Shows()) {
            toldAt = frame;
            for (int index = 0; index < std::ssize(trains); ++index) {
                const TrainCartView& figure = *bar.TryGetTrain(index);
                EXPECT_EQ(figure.Node().LocalPosition(), modelPlace(*trains[index], figure)) << "waiter " << index;
            }
            const std::vector<Vector3> guardsTold = guardPlaces();
            EXPECT_NE(guardsTold, guardsLeft);
            for (int index = 0; index < std::ssize(crane.Progress); ++index)
                vault.SetStateProgress(crane.Progress[index].Value(), index);
            EXPECT_EQ(guardPlaces(), guardsTold);
        }
        if (anyInView()) seenAt = frame;
    }
    ASSERT_GE(seenAt, 0);
    EXPECT_LT(toldAt, seenAt);
    EXPECT_FALSE(resting(club));
}

// A club is dressed the first time it comes into view, and then whole, before any of it reaches the screen: by a
// camera that only moves, as a drag takes it, and by a selection, which starts on it a piece a frame.
TEST_F(ClubTest, AClubOutOfSightIsDressedWholeBeforeAnyOfItShows) {
    RankUpTo(5);
    game.Run("cheat FillSites");
    game.Wait(2);
    const SceneObject& clubs = *Sites().AssemblyCompanyParent();
    ASSERT_EQ(clubs.ChildCount(), 5);
    const SceneObject& next = clubs.Child(1);
    const SceneObject& far = clubs.Child(2);
    const auto stages = [](const SceneObject& club) {
        return club.GetComponentsInChildren<DanceStageView>(true).size();
    };
    const auto dressed = [&](const SceneObject& club) {
        return club.GetComponent<ClubSight>()->IsBuilt() && stages(club) > 0 &&
               club.GetComponentInChildren<BarTransportView>(true) && club.GetComponentInChildren<VaultView>(true);
    };
    const auto anyInView = [](const SceneObject& club) {
        return std::ranges::any_of(club.GetComponentsInChildren<MeshRenderer>(),
                                   [](const auto& each) { return each->IsVisible(); });
    };
    ASSERT_TRUE(dressed(Club()));
    ASSERT_FALSE(next.GetComponent<ClubSight>()->IsBuilt());
    EXPECT_EQ(stages(next), 0u);

    static_cast<void>(Systems::Get<CameraSystem>()->SwitchSite(1));
    int frame = 0;
    for (; frame < 150 && !anyInView(next); ++frame) game.Wait(1.0 / 30);
    ASSERT_LT(frame, 150);
    EXPECT_TRUE(dressed(next));
    const std::size_t first = stages(next);
    game.Wait(1);
    EXPECT_EQ(stages(next), first);
    EXPECT_FALSE(far.GetComponent<ClubSight>()->IsBuilt());

    // A selected club is dressed a piece a frame while the camera turns to it, and is whole before it shows.
    Sites().SelectSite(2).Forget();
    EXPECT_EQ(stages(far), 0u);
    for (frame = 0; frame < 150 && !anyInView(far); ++frame) {
        game.Wait(1.0 / 30);
        if (far.GetComponent<ClubSight>()->Shows()) EXPECT_TRUE(dressed(far)) << frame;
    }
    ASSERT_LT(frame, 150);
    EXPECT_TRUE(dressed(far));
}

// The camera looks down on the clubs, and zoomed out its view spreads far below their floors, over their neighbours'
// bands: none of a neighbour is seen there, so the neighbours rest; and one still shows before any of it is seen.
TEST_F(ClubTest, ZoomedAllTheWayOutTheClubsBesideTheSelectedOneRestUntilTheyComeIntoView) {
    OpenFullClubs(5);
    SceneObject& clubs = *Sites().AssemblyCompanyParent();
    ASSERT_EQ(clubs.ChildCount(), 5);
    Sites().SelectSite(1).Forget();
    game.Wait(3);
    // Each neighbour dressed, so that what it would show is there to be culled.
    for (const int beside : {0, 2}) clubs.Child(beside).GetComponent<ClubSight>()->Build();
    // As far out as the camera goes.
    Systems::Get<CameraSystem>()->SetCameraFov(1000);
    game.Wait(2);
    const auto anyInView = [](const SceneObject& club) {
        return std::ranges::any_of(club.GetComponentsInChildren<MeshRenderer>(),
                                   [](const auto& each) { return each->IsVisible(); });
    };
    ASSERT_TRUE(anyInView(clubs.Child(1)));
    EXPECT_TRUE(clubs.Child(1).GetComponent<ClubSight>()->Shows());
    for (const int beside : {0, 2}) {
        SCOPED_TRACE(beside);
        const SceneObject& club = clubs.Child(beside);
        ASSERT_FALSE(club.GetComponentsInChildren<MeshRenderer>().empty());
        // Its band reaches below everything that it draws.
        const float bottom = club.GetComponent<ClubSight>()->WorldBounds().Min().y;
        for (const Ref<MeshRenderer>& each : club.GetComponentsInChildren<MeshRenderer>(true))
            EXPECT_GT(each->WorldBounds().Min().y, bottom) << each->Node().Path();
        EXPECT_FALSE(anyInView(club));
        EXPECT_FALSE(club.GetComponent<ClubSight>()->Shows());
        EXPECT_TRUE(club.GetComponentInChildren<AnimationPlayer>(true)->Resting());
    }

    static_cast<void>(Systems::Get<CameraSystem>()->SwitchSite(2));
    const SceneObject& next = clubs.Child(2);
    int frame = 0;
    for (; frame < 150 && !anyInView(next); ++frame) game.Wait(1.0 / 30);
    ASSERT_LT(frame, 150);
    EXPECT_TRUE(next.GetComponent<ClubSight>()->Shows()) << frame;
}

TEST_F(ClubTest, AClubLongOutOfSightIsUndressedAndDressedWholeAgainAsItComesBack) {
    OpenFullClubs(2);
    SceneObject& club = Club();
    const SceneObject& next = Sites().AssemblyCompanyParent()->Child(1);
    ClubSight& sight = *club.GetComponent<ClubSight>();
    const auto stages = [](const SceneObject& of) { return of.GetComponentsInChildren<DanceStageView>(true).size(); };
    const auto figures = [](const SceneObject& of) {
        return of.GetComponentsInChildren<TrainCartView>(true).size() +
               of.GetComponentsInChildren<BodyguardAnimator>(true).size();
    };
    const std::size_t dressedStages = stages(club);
    const std::size_t dressedFigures = figures(club);
    // What shows, but for the amounts in flight.
    const auto objects = [](const SceneObject& of) {
        return std::ranges::count_if(of.GetComponentsInChildren<MeshRenderer>(true), [](const auto& each) {
            return !each->Node().template GetComponentInParent<LurvanCurrencyFloater>();
        });
    };
    const auto dressedObjects = objects(club);
    ASSERT_GT(dressedStages, 0u);
    ASSERT_GT(dressedFigures, 0u);
    // What the club's model does, to the digit.
    const auto model = [&] {
        std::string state = "cash " + Company().SoftCurrency.Value().ToString();
        for (int index = 0; index < 2; ++index) {
            const AssemblySite& site = *Company().GetAssemblySite(index);
            std::vector<const AssemblyTrain*> trains{&site.GetAssemblyTrain()};
            for (const auto& bonus : site.GetBonusAssemblyTrains()) trains.push_back(bonus.get());
            for (const AssemblyTrain* train : trains)
                state += fmt::format(" train {} {} {}", static_cast<int>(train->CurrentStatus.Value()),
                                     train->TrainCurvePosition.Value(), train->NumCars.Value());
            const AssemblyCrane& crane = site.GetAssemblyCrane();
            state += " vault " + crane.WarehouseCargo.Value().ToString();
            for (std::size_t guard = 0; guard < crane.Progress.size(); ++guard)
                state += fmt::format(" guard {} {}", static_cast<int>(crane.CurrentState[guard].Value()),
                                     crane.Progress[guard].Value());
            for (const AssemblyLine* line : site.SortedAssemblyLines())
                state += fmt::format(" stage {}", line->ProductionOngoing.Value());
        }
        return state;
    };

    // In sight and selected, for longer than a club out of sight is kept dressed.
    Sites().SelectSite(1).Forget();
    game.Wait(3);
    ASSERT_FALSE(sight.Shows());
    game.Wait(LurvanSceneBuildingSystem::UndressAfterSeconds - 5);
    EXPECT_TRUE(sight.IsBuilt()) << "undressed before its time";
    game.Wait(10);
    EXPECT_FALSE(sight.IsBuilt());
    EXPECT_EQ(stages(club), 0u);
    EXPECT_EQ(figures(club), 0u);
    EXPECT_TRUE(next.GetComponent<ClubSight>()->IsBuilt()) << "a club in sight was undressed";
    EXPECT_EQ(
        Systems::Get<PoolSystem>()
            ->FindPool(&GameSettings::GetSetting<LurvanAssetsSettings>()->GetDanceStageView(BiomeOf(Site()))->Node())
            ->InstanceCount(),
        0)
        << "the pool kept the stages";

    const auto renderers = [&] { return club.GetComponentsInChildren<MeshRenderer>(); };
    const auto anyInView = [&] {
        return std::ranges::any_of(renderers(), [](const auto& each) { return each->IsVisible(); });
    };
    static_cast<void>(Systems::Get<CameraSystem>()->SwitchSite(0));
    const AssemblyTrain& head = Site().GetAssemblyTrain();
    bool placed = false;
    int frame = 0;
    for (; frame < 150 && !anyInView(); ++frame) {
        game.Wait(1.0 / 30);
        if (placed || !sight.IsBuilt()) continue;
        placed = true;
        const TrainCartView& waiter = *club.GetComponentInChildren<BarTransportView>()->TryGetTrain(0);
        EXPECT_EQ(waiter.Node().LocalPosition(),
                  head.GetTrainTrack()
                      ->GetCurvePointFromDistance(head.TrainCurvePosition.Value(), waiter.GetLength())
                      .Position);
    }
    ASSERT_LT(frame, 150);
    EXPECT_TRUE(placed);
    EXPECT_EQ(stages(club), dressedStages);
    EXPECT_EQ(figures(club), dressedFigures);
    EXPECT_EQ(objects(club), dressedObjects);

    // Between two frames, undressing changes nothing of what the model does, and the model runs on.
    static_cast<void>(Systems::Get<CameraSystem>()->SwitchSite(1));
    game.Wait(3);
    ASSERT_FALSE(sight.Shows());
    const std::string before = model();
    sight.Release();
    ASSERT_FALSE(sight.IsBuilt());
    EXPECT_EQ(model(), before);
    game.Wait(1);
    EXPECT_NE(model(), before) << "the model stopped with its looks";
}

// The clubs on either side of the selected one load their templates before their first visit: each is dressed out of
// sight a piece a frame, and undressed again once whole, its pools emptied; a club further away is left alone.
TEST_F(ClubTest, TheClubsBesideTheSelectedOneAreDressedAndUndressedOutOfSightBeforeTheirFirstVisit) {
    const SceneObject& clubs = OpenClubs(4);
    ASSERT_EQ(clubs.ChildCount(), 4);
    const auto stagePool = [](int site) {
        const auto& assets = *GameSettings::GetSetting<LurvanAssetsSettings>();
        return Systems::Get<PoolSystem>()->FindPool(
            &assets.GetDanceStageView(BiomeOf(*Company().GetAssemblySite(site)))->Node());
    };
    const auto stages = [&](int site) {
        return clubs.Child(site).GetComponentsInChildren<DanceStageView>(true).size();
    };
    const auto sight = [&](int site) { return clubs.Child(site).GetComponent<ClubSight>(); };
    ASSERT_TRUE(stagePool(1));
    EXPECT_EQ(stagePool(1)->InstanceCount(), 0);
    EXPECT_FALSE(sight(1)->IsBuilt());
    EXPECT_EQ(stages(1), 0u);
    EXPECT_FALSE(stagePool(2)) << "a club two away was dressed";

    Sites().SelectSite(1).Forget();
    std::size_t most = 0;
    int partly = 0;
    for (int frame = 0; frame < 90; ++frame) {
        game.Wait(1.0 / 30);
        EXPECT_FALSE(sight(2)->Shows());
        most = std::max(most, stages(2));
        if (stages(2) > 0 && !sight(2)->IsBuilt()) ++partly;
    }
    EXPECT_GT(most, 1u);
    EXPECT_GE(partly, static_cast<int>(most)) << "not a stage a frame";
    EXPECT_EQ(stages(2), 0u);
    EXPECT_FALSE(sight(2)->IsBuilt());
    ASSERT_TRUE(stagePool(2));
    EXPECT_EQ(stagePool(2)->InstanceCount(), 0);

    // A club that comes into view while it is being dressed so is whole when it shows, and stays dressed.
    Sites().SelectSite(2).Forget();
    game.Until("the next club to be half dressed", [&] { return stages(3) > 0 && !sight(3)->IsBuilt(); }, 3);
    const std::size_t half = stages(3);
    static_cast<void>(Systems::Get<CameraSystem>()->SwitchSite(3));
    game.Until("the next club to show", [&] { return sight(3)->Shows(); }, 3);
    EXPECT_TRUE(sight(3)->IsBuilt());
    EXPECT_GT(stages(3), half);
    game.Wait(1);
    EXPECT_TRUE(sight(3)->IsBuilt());
    EXPECT_GT(stages(3), half);
}

// A club two away from the selected one lets go of the templates and meshes that its looks were copied from, and only
// those: the club in sight keeps its own, the model and the waiters run on untouched, and the club comes back whole.
TEST_F(ClubTest, AClubFarOutOfSightLetsGoOfItsTemplatesAndMeshesAndComesBackWhole) {
    OpenFullClubs(3);
    const SceneObject& clubs = *Sites().AssemblyCompanyParent();
    ASSERT_EQ(clubs.ChildCount(), 3);
    SceneObject& club = clubs.Child(0);
    const SceneObject& far = clubs.Child(2);
    ClubSight& sight = *club.GetComponent<ClubSight>();
    const auto& assets = *GameSettings::GetSetting<LurvanAssetsSettings>();
    const auto stageTemplate = [&](int site) {
        return assets.GetDanceStageView(BiomeOf(*Company().GetAssemblySite(site)));
    };
    // Each model file drawn in the club, with its triangles.
    const auto meshes = [](const SceneObject& of) {
        std::map<std::string, std::pair<std::weak_ptr<const Mesh>, int>> found;
        for (const Ref<Drawable>& drawable : of.GetComponentsInChildren<Drawable>(true))
            if (const auto& mesh = drawable->GetMesh().Loaded(); mesh && !drawable->GetMesh().Path().empty())
                found[drawable->GetMesh().Path()] = {mesh, mesh->TriangleCount()};
        return found;
    };
    const auto looks = [](const SceneObject& of) {
        return fmt::format("{} stages, {} waiters, {} drawn", of.GetComponentsInChildren<DanceStageView>(true).size(),
                           of.GetComponentsInChildren<TrainCartView>(true).size(),
                           of.GetComponentsInChildren<Drawable>(true).size());
    };
    const auto model = [&] {
        const AssemblySite& site = *Company().GetAssemblySite(0);
        const AssemblyTrain& waiter = site.GetAssemblyTrain();
        return fmt::format("cash {} waiter {} {} {} vault {} guard {}", Company().SoftCurrency.Value().ToString(),
                           static_cast<int>(waiter.CurrentStatus.Value()), waiter.TrainCurvePosition.Value(),
                           waiter.NumCars.Value(), site.GetAssemblyCrane().WarehouseCargo.Value().ToString(),
                           site.GetAssemblyCrane().Progress.at(0).Value());
    };
    const Ref<DanceStageView> ownStage = stageTemplate(0);
    const auto ownMeshes = meshes(club);
    const std::string dressed = looks(club);

    Sites().SelectSite(2).Forget();
    game.Until("the far club to show", [&] { return far.GetComponent<ClubSight>()->Shows() && !sight.Shows(); }, 5);
    const Ref<DanceStageView> farStage = stageTemplate(2);
    const auto farMeshes = meshes(far);
    ASSERT_NE(ownStage, farStage);
    const std::string before = model();
    sight.Release();
    ASSERT_FALSE(sight.IsBuilt());
    EXPECT_EQ(model(), before) << "letting go of the looks changed the model";
    far.GetComponent<ClubSight>()->Release();
    EXPECT_TRUE(far.GetComponent<ClubSight>()->IsBuilt()) << "a club in sight was undressed";
    game.Wait(3.0 / 30);
    EXPECT_FALSE(ownStage) << "the stage's template stayed";
    EXPECT_TRUE(farStage) << "the club in sight lost its template";
    EXPECT_TRUE(std::ranges::any_of(ownMeshes, [](const auto& each) { return each.second.first.expired(); }))
        << "no mesh went";
    for (const auto& [path, mesh] : farMeshes) EXPECT_FALSE(mesh.first.expired()) << path;
    game.Wait(1);
    EXPECT_NE(model(), before) << "the model stopped with its looks";

    static_cast<void>(Systems::Get<CameraSystem>()->SwitchSite(0));
    game.Until("the club to show again", [&] { return sight.Shows(); }, 5);
    EXPECT_TRUE(sight.IsBuilt());
    EXPECT_EQ(looks(club), dressed);
    const auto again = meshes(club);
    for (const auto& [path, mesh] : ownMeshes) {
        ASSERT_TRUE(again.contains(path)) << path;
        EXPECT_EQ(again.at(path).second, mesh.second) << path;
    }
    EXPECT_TRUE(stageTemplate(0));
}

// A club half dressed out of sight when the company unloads is dressed no further: its stages would land in regions
// that are back in their pool, and wait there bound to a club that is gone.
TEST_F(ClubTest, AClubHalfDressedWhenTheCompanyUnloadsIsDressedNoFurther) {
    const SceneObject& clubs = OpenClubs(4);
    ASSERT_EQ(clubs.ChildCount(), 4);
    const auto stages = [&] { return clubs.Child(2).GetComponentsInChildren<DanceStageView>(true).size(); };
    Sites().SelectSite(1).Forget();
    game.Until(
        "the next club to be half dressed",
        [&] { return stages() > 0 && !clubs.Child(2).GetComponent<ClubSight>()->IsBuilt(); }, 3);

    game.Run("cheat ReloadGameplay");
    game.Until("the reload", [] { return GameReport::IsReady(); }, 10);
    game.Wait(1);
    // A free stage waits right under its pool's holder; one inside a pooled region was put there after it left.
    std::vector<std::string> strays;
    for (const Ref<DanceStageView>& stage :
         Scene::Find("PooledObjects")->GetComponentsInChildren<DanceStageView>(true)) {
        if (!stage->Node().RawParent()->GetComponent<SceneObjectPool>()) strays.push_back(stage->Node().Path());
    }
    EXPECT_EQ(strays, std::vector<std::string>{});
}

// A club that the rank has not opened was never built: it has no model running and nothing in the world to show.
// Neither by its place nor by its kind of stage does it become the selected club, and a reload after the attempt
// stands as any other.
TEST_F(ClubTest, AClubTheRankHasNotOpenedCannotBeSelected) {
    game.Wait(1);
    const AssemblySite& locked = *Company().GetAssemblySite(2);
    ASSERT_FALSE(locked.IsStarted());
    const EventLog<AssemblySiteSelectedGameEvent> selections;

    Sites().SelectSite(2).Forget();
    EXPECT_FALSE(Sites().TrySwitchSite(locked.ProductionTypeCategory));
    game.Wait(2);
    EXPECT_EQ(Sites().CurrentAssemblySiteIndex(), 0);
    EXPECT_EQ(Sites().CurrentAssemblySite().Get(), &Site());
    EXPECT_TRUE(selections.empty());

    game.Run("cheat ReloadGameplay");
    game.Until("the reload", [] { return GameReport::IsReady(); }, 10);
    game.Wait(2);
    EXPECT_EQ(Sites().CurrentAssemblySiteIndex(), 0);
}

TEST_F(ClubTest, ASiteWithoutALightOfItsOwnKeepsTheLightThatIsOn) {
    const Light& light = *Scene::FindFirst<ZizoVuru::GameLighting::GameLighting>()->GetComponent<Light>();
    const auto select = [&](int site) {
        AssemblySiteSelectedGameEvent event;
        event.SelectedSiteIndex = site;
        EventsManager::SendEvent(event);
        game.Wait(1.5);
        return std::pair(light.Intensity(), light.SkyColor());
    };
    const auto first = select(0);
    const auto second = select(1);
    EXPECT_NE(second, first);

    // Past the last club, which has neither a light nor an ambience of its own.
    EXPECT_EQ(select(5), second);
    expectedErrors = 2;
}

// A biome whose stage is missing from the settings still opens, with its bar and vault.
TEST(ClubContentTest, AClubWithoutItsStageTemplateOpensWithoutStages) {
    std::string pattern = std::filesystem::temp_directory_path() / "club-without-stages-XXXXXX";
    const std::filesystem::path content = mkdtemp(pattern.data());
    // Made before the game and so gone after it.
    const struct Removed {
        std::filesystem::path path;
        ~Removed() { std::filesystem::remove_all(path); }
    } removed{content};
    std::filesystem::create_directories(content / "settings");
    std::ofstream(content / "settings/LurvanAssetsSettings.json") << R"({
        "bars": [{ "BiomeType": "Basic", "Prefab": "world/Basic/Bar" }],
        "vaults": [{ "BiomeType": "Basic", "Prefab": "world/Basic/Vault" }],
        "bodyguards": [{ "BiomeType": "Basic", "Prefabs": { "assetDirectories": ["models/Basic/bodyguards"] } }],
        "clientsBasic": { "assetDirectories": ["models/Basic/guests"] },
        "barAvatars": [{ "BiomeType": "Basic" }], "vaultAvatars": [{ "BiomeType": "Basic" }] })";
    Playtest game{{.tutorial = false, .extraContent = {content}}};
    game.Run("until ready");
    game.Wait(2);

    const SceneObject& club = Systems::Get<AssemblySiteSystem>()->AssemblyCompanyParent()->Child(0);
    EXPECT_TRUE(club.GetComponentsInChildren<DanceStageView>(true).empty());
    EXPECT_EQ(club.GetComponentsInChildren<BarTransportView>().size(), 1);
    EXPECT_GT(game.Run("state")["errors"], 0);
}

}  // namespace

namespace {

// The share of `rect` where the bar or the vault shows: the club drawn twice on one moment of its clock, with and
// without them, and the poster left out of both. Their soft glows on the wall do not count.
float DrawnByTheBarOrTheVault(Playtest& game, SceneObject& banner, const Rect& rect) {
    SceneObject& club = *Systems::Get<AssemblySiteSystem>()->AssemblyCompanyParent();
    const std::vector<Ref<SceneObject>> buildings = {club.FindDescendant("BarSpot"), club.FindDescendant("VaultSpot")};
    banner.SetActive(false);
    game.Draw();
    const Picture with = Engine::Get<Renderer>().ReadScreen();
    for (const Ref<SceneObject>& building : buildings) building->SetActive(false);
    game.Draw();
    const Picture without = Engine::Get<Renderer>().ReadScreen();
    for (const Ref<SceneObject>& building : buildings) building->SetActive(true);
    banner.SetActive(true);

    int drawn = 0;
    for (int y = std::max(0, Math::RoundToInt(rect.y)); y < std::min(with.height, Math::RoundToInt(rect.Max().y)); ++y)
        for (int x = std::max(0, Math::RoundToInt(rect.x)); x < std::min(with.width, Math::RoundToInt(rect.Max().x));
             ++x) {
            const std::size_t at = ((with.height - 1 - y) * with.width + x) * 4;
            for (int channel = 0; channel < 3; ++channel)
                if (std::abs(with.pixels[at + channel] - without.pixels[at + channel]) > 64) {
                    ++drawn;
                    break;
                }
        }
    return static_cast<float>(drawn) / std::max(1.0f, rect.width * rect.height);
}

}  // namespace

// The poster on the back wall shows whole on the phone the club was laid out for and on slimmer ones: below the top
// bars, between the buttons down the sides. It hangs on bare wall, in front of neither the bar, its sign and shelves,
// nor the vault, as they stand when new and at their grandest. (On a squatter window, a tablet's, it starts under
// the objectives.)
TEST(ClubShapesTest, ThePosterHangsOnBareWallInTheUncoveredPartOfTheScreen) {
    for (const auto& [width, height] : {std::pair{411, 960}, {540, 960}, {540, 1260}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Playtest game{{.width = width, .height = height, .tutorial = false}};
        game.Run("until ready");
        // It comes with the third rank.
        for (int rank = 1; rank < 3; ++rank) {
            game.Run("cheat IncreasePrestige true");
            game.Wait(1);
            for (int step = 0;
                 step < 80 && !(Systems::Get<GameFlowSystem>()->IsSavingEnabled() && GameReport::IsReady() &&
                                !Systems::Get<AnimationSystem>()->IsPlayingChestAnimation());
                 ++step) {
                if (Systems::Get<AnimationSystem>()->IsPlayingChestAnimation()) game.Run("key Escape");
                game.Wait(0.5);
            }
        }
        game.Run("cheat CloseAllDialogs true");
        game.Wait(3);

        const Ref<SceneObject> sides = Scene::Find("SideButtons");
        ASSERT_TRUE(sides);
        const Rect left = sides->FindDescendant("Left")->GetComponent<RectTransform>()->ScreenRect();
        const Rect right = sides->FindDescendant("Right")->GetComponent<RectTransform>()->ScreenRect();
        ScreenAreaSystem& area = *Systems::Get<ScreenAreaSystem>();
        const float top = area.GetVerticalPosition(PivotPlacement::TopHud);
        const Ref<SceneObject> billboard =
            Systems::Get<AssemblySiteSystem>()->AssemblyCompanyParent()->FindDescendant("Billboard");
        ASSERT_TRUE(billboard);
        const Ref<SceneObject> panel = billboard->FindDescendant("Panel");
        ASSERT_TRUE(panel && panel->ActiveInHierarchy()) << "the poster is not shown";
        for (const bool grand : {false, true}) {
            SCOPED_TRACE(grand ? "at their grandest" : "new");
            if (grand) {
                game.Run("cheat FillSites");
                game.Wait(4);
            }
            const Rect shown = panel->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_GE(shown.x, left.Max().x) << "it reaches under the left buttons";
            EXPECT_LE(shown.Max().x, right.x) << "it reaches under the right buttons";
            EXPECT_LE(shown.Max().y, top) << "it reaches under the top bar";
            for (const Rect& cover : area.Covers())
                EXPECT_FALSE(shown.Overlaps(cover)) << "it lies under the objectives or the club's tabs";
            EXPECT_GT(shown.y, 0) << "it is below the screen";
            // A glint of the mirror balls may reach its edge.
            EXPECT_LT(DrawnByTheBarOrTheVault(game, *billboard->FindDescendant("Banner"), shown), 0.02f)
                << "it hangs in front of the bar or the vault";
        }
    }
}

// Amounts meet wherever the takings crowd: in an event's club and in the last club of the game, where the sums are
// long, at the slimmest and the widest window, with the whole club in view, and in a club half built, where the next
// stage's sign stands among the stages' sums and what rises from their dances. Stages at their first level write
// short sums beside the waiters' full trays. Nowhere does one cover another.
namespace {
enum class CrowdedClub { First, HalfBuilt, Event, Last };
struct Crowd {
    std::string_view name;
    CrowdedClub club = CrowdedClub::First;
    int width = 540, height = 960;
    float wheel = 0;
    bool shortSums = false;
};
void PrintTo(const Crowd& crowd, std::ostream* out) { *out << crowd.name; }
// Each crowd is a launch of its own, so they are tests of their own too and run side by side.
class ClubCrowdsTest : public testing::TestWithParam<Crowd> {};
}  // namespace

TEST_P(ClubCrowdsTest, NoAmountCoversAnother) {
    const Crowd& crowd = GetParam();
    // A day on which an event runs.
    Playtest game{{.now = 1799323200, .width = crowd.width, .height = crowd.height, .tutorial = false}};
    game.Run("until ready");
    switch (crowd.club) {
        case CrowdedClub::First: game.Run("cheat FillSites"); break;
        case CrowdedClub::HalfBuilt:
            game.Run("cheat SetCash 1000000000");
            game.Wait(1);
            // The next sign comes in once the last stage has been built.
            for (int stage = 0; stage < 2; ++stage) {
                game.Tap("UnlockButton");
                game.Wait(3);
            }
            game.Run("cheat AutomateAllActiveLines");
            break;
        case CrowdedClub::Event:
            Gallery::ReloadAtRank(game, GameSettings::GetSetting<TimedEventCompanySettings>()->RequiredRank());
            game.Run("until window EventAvailablePopup");
            game.Wait(1);
            game.Tap("Join");
            game.Run("until ready");
            game.Tap("UnlockButton");
            game.Run("cheat FillSites");
            break;
        case CrowdedClub::Last: {
            const int last = static_cast<int>(Cheats::Company().AssemblySites().size()) - 1;
            Gallery::ReloadAtRank(
                game, Cheats::Company().GetAssemblySite(last)->SortedAssemblyLines().front()->UnlockPrestige);
            ASSERT_TRUE(Systems::Get<AssemblySiteSystem>()->TrySwitchSite(last));
            game.Wait(2);
            game.Run("cheat FillSites");
            break;
        }
    }
    if (crowd.shortSums) {
        for (AssemblyLine* line : Systems::Get<AssemblySiteSystem>()->CurrentAssemblySite()->GetUnlockedLines())
            line->SetLevel(1, 1);
    }
    game.Wait(3);
    if (crowd.wheel != 0) game.Wheel(crowd.wheel);
    game.Wait(1);
    const SceneObject& clubs = *Systems::Get<AssemblySiteSystem>()->AssemblyCompanyParent();
    const std::set<std::string> lasting = AmountsCoveringEachOther(game, clubs, 20);
    EXPECT_TRUE(lasting.empty()) << fmt::format("{}", fmt::join(lasting, "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    AnyClubAtAnyWindowShape, ClubCrowdsTest,
    testing::Values(Crowd{"slim window", CrowdedClub::First, 411, 960},
                    Crowd{"widest window", CrowdedClub::First, 720, 960},
                    Crowd{"zoomed out", CrowdedClub::First, 540, 960, -20},
                    Crowd{"short sums", CrowdedClub::First, 540, 960, 0, true},
                    Crowd{"half built", CrowdedClub::HalfBuilt}, Crowd{"event club", CrowdedClub::Event},
                    Crowd{"event club zoomed out", CrowdedClub::Event, 411, 960, -20},
                    Crowd{"event club, short sums, zoomed out", CrowdedClub::Event, 720, 960, -20, true},
                    Crowd{"last club", CrowdedClub::Last, 411, 960},
                    Crowd{"last club zoomed out", CrowdedClub::Last, 720, 960, -20},
                    Crowd{"last club, short sums", CrowdedClub::Last, 411, 960, 0, true}),
    [](const testing::TestParamInfo<Crowd>& info) {
        std::string name;
        for (const char c : info.param.name)
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    });
