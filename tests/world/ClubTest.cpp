#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Template.h"
#include "flow/GameFlowSystem.h"
#include "framework/systems/Systems.h"
#include "playtest/GameReport.h"
#include "playtest/Playtest.h"
#include "ui/animation/AnimationSystem.h"
#include "world/bar/BarTransportView.h"
#include "world/buildings/BarVisuals.h"
#include "world/buildings/BuildingAnchors.h"
#include "world/buildings/DanceStageVisuals.h"
#include "world/buildings/VaultVisuals.h"
#include "world/figures/BartenderView.h"
#include "world/figures/BodyguardAnimator.h"
#include "world/floaters/LurvanCurrencyFloater.h"
#include "world/stage/DanceStageView.h"
#include "world/train/TrainCartView.h"

namespace {

// The real game, on a new profile.
class ClubTest : public testing::Test {
protected:
    ClubTest() { game.Run("until ready"); }
    void TearDown() override { EXPECT_EQ(game.Run("state")["errors"], 0); }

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

}  // namespace
