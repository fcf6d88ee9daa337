#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "support/game/RewardsFixture.h"
#include "tutorial/LocomotionTooltips.h"
#include "tutorial/TutorialSettings.h"
#include "tutorial/TutorialSystem.h"
#include "world/elements/AssemblyElementMediator.h"
#include "world/elements/ElementContracts.h"

namespace {

class LocomotionTooltipsTest : public RewardsFixture {
protected:
    static AssemblySite& Club() { return *Systems::Get<AssemblySiteSystem>()->CurrentAssemblySite(); }

    // Six stages far up their levels, which earn many times what the bar's first level carries.
    static void LevelTheStages() {
        for (int stage = 0; stage < 6; ++stage)
            Club().GetAssemblyLine(Club().UnlockNextAssemblyLine(4))->SetLevel(150, 1);
        Company().SetManagerLevel_one();
    }
    static Ref<IUpgradeTooltipsView> ViewOf(AssemblyType type) {
        for (const auto& mediator : Systems::Get<AssemblySiteSystem>()
                                        ->AssemblyCompanyParent()
                                        ->GetComponentsInChildren<AssemblyElementMediator>(true))
            if (mediator->AssemblyId().assemblyType == type) return mediator->UpgradeTooltipsView();
        return nullptr;
    }
    static double Outpaced(BigValue carried) {
        return Club().GetTotalLinesIncomePerSecond().mainValue / carried.mainValue;
    }
};

TEST_F(LocomotionTooltipsTest, BadgesWaitForTheirLessonsAndStayWithinTheRanks) {
    struct Case {
        int rank;
        bool tutorialsOff;
        bool bar;
        bool vault;
    };
    // At the third rank, its scenario has not come to either lesson.
    for (const Case& each : {Case{1, true, false, false}, Case{2, true, false, false}, Case{2, false, false, false},
                             Case{3, false, false, false}, Case{3, true, true, true}, Case{4, false, true, true},
                             Case{6, false, true, true}, Case{7, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "rank " << each.rank << (each.tutorialsOff ? ", no tutorial" : ""));
        SetRank(each.rank);
        TutorialSettings::Get().SetForceDisableTutorials(each.tutorialsOff);
        LocomotionTooltips tooltips;
        tooltips.UpdateRankAndTutorialState();
        EXPECT_EQ(tooltips.CanShowTrainBadge, each.bar);
        EXPECT_EQ(tooltips.CanShowCraneBadge, each.vault);
    }
}

// One permission at a time, the bar's first. A tap while a tooltip shows withdraws it for four minutes of its absence;
// a tap while both show, for two minutes each.
TEST_F(LocomotionTooltipsTest, ATapWithdrawsAShownTooltipForAWhile) {
    SetRank(4);
    LocomotionTooltips tooltips;
    tooltips.UpdateRankAndTutorialState();
    tooltips.AssignViews(&Club());
    tooltips.Tick(0.1f);
    EXPECT_TRUE(tooltips.CanShowTrainTooltip);
    EXPECT_FALSE(tooltips.CanShowCraneTooltip);

    const Ref<IUpgradeTooltipsView> bar = ViewOf(AssemblyType::Train), vault = ViewOf(AssemblyType::Crane);
    ASSERT_TRUE(bar && vault);
    bar->SetUpgradeRequiredTooltipState(true);
    tooltips.SelectHandler();
    EXPECT_FALSE(tooltips.CanShowTrainTooltip);
    bar->SetUpgradeRequiredTooltipState(false);
    tooltips.Tick(1);
    EXPECT_TRUE(tooltips.CanShowCraneTooltip) << "the vault's turn meanwhile";

    vault->SetUpgradeRequiredTooltipState(true);
    tooltips.SelectHandler();
    EXPECT_FALSE(tooltips.CanShowCraneTooltip);
    vault->SetUpgradeRequiredTooltipState(false);
    tooltips.Tick(LocomotionTooltips::SecondsAfterBothTapped - 2);
    EXPECT_FALSE(tooltips.CanShowTrainTooltip || tooltips.CanShowCraneTooltip);
    tooltips.Tick(3);
    EXPECT_TRUE(tooltips.CanShowTrainTooltip);
    EXPECT_FALSE(tooltips.CanShowCraneTooltip);
}

// The views look every three seconds: a badge shows while the stages earn more than twenty times what the carrier
// moves, and the lessons allow it.
TEST_F(LocomotionTooltipsTest, TheBadgeShowsWhereTheStagesEarnTwentyTimesWhatTheCarrierMoves) {
    SetRank(4);
    LocomotionTooltips& tooltips = *Systems::Get<TutorialSystem>()->GetLocomotionTooltips();
    tooltips.UpdateRankAndTutorialState();
    ASSERT_TRUE(tooltips.CanShowTrainBadge && tooltips.CanShowCraneBadge);
    LevelTheStages();
    Club().GetAssemblyCrane().SetLevel(200, 1);
    ASSERT_GT(Outpaced(Club().GetTrainOutputPerSecond()), 20);
    ASSERT_LT(Outpaced(Club().GetCraneOutputPerSecond()), 20);
    game->Wait(3.5);
    EXPECT_TRUE(ViewOf(AssemblyType::Train)->GetUpgradeRequiredBadgeState());
    EXPECT_FALSE(ViewOf(AssemblyType::Crane)->GetUpgradeRequiredBadgeState());

    // Both may be bottlenecks at once.
    Club().GetAssemblyCrane().SetLevel(1, 1);
    ASSERT_GT(Outpaced(Club().GetCraneOutputPerSecond()), 20);
    game->Wait(3.5);
    EXPECT_TRUE(ViewOf(AssemblyType::Train)->GetUpgradeRequiredBadgeState());
    EXPECT_TRUE(ViewOf(AssemblyType::Crane)->GetUpgradeRequiredBadgeState());

    // Until the lessons allow it, no badge shows.
    tooltips.CanShowCraneBadge = false;
    game->Wait(3.5);
    EXPECT_FALSE(ViewOf(AssemblyType::Crane)->GetUpgradeRequiredBadgeState());

    // Nor does a carrier that moves more than a twentieth of the takings, however much less than all of them.
    for (int level = 2; level < 5000 && Outpaced(Club().GetTrainOutputPerSecond()) >= 20; level += level / 5 + 1)
        Club().GetAssemblyTrain().SetLevel(level, 1);
    const double outpaced = Outpaced(Club().GetTrainOutputPerSecond());
    ASSERT_GT(outpaced, 1.5);
    ASSERT_LT(outpaced, 20);
    game->Wait(3.5);
    EXPECT_FALSE(ViewOf(AssemblyType::Train)->GetUpgradeRequiredBadgeState());
}

}  // namespace
