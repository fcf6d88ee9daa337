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

using LocomotionTooltipsTest = RewardsFixture;

TEST_F(LocomotionTooltipsTest, BadgesWaitForTheLessonsAndStayWithinTheRanks) {
    struct Case {
        int rank;
        bool tutorialsOff;
        bool bar;
        bool vault;
    };
    // The bar and the vault can be handed over at the second rank; the third teaches the vault again.
    for (const Case& each : {Case{1, true, false, false}, Case{2, false, false, false}, Case{2, true, true, true},
                             Case{3, false, true, false}, Case{3, true, true, true}, Case{4, false, true, true},
                             Case{6, false, true, true}, Case{7, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "rank " << each.rank << (each.tutorialsOff ? ", no tutorial" : ""));
        SetRank(each.rank);
        TutorialSettings::Get().SetForceDisableTutorials(each.tutorialsOff);
        // At the second and third ranks, their scenarios have not come to the lessons.
        LocomotionTooltips tooltips;
        tooltips.UpdateRankAndTutorialState();
        EXPECT_EQ(tooltips.CanShowTrainBadge, each.bar);
        EXPECT_EQ(tooltips.CanShowCraneBadge, each.vault);
    }
}

TEST_F(LocomotionTooltipsTest, ATapWithdrawsAShownTooltipForFourMinutesOfItsAbsence) {
    SetRank(4);
    // Stages that out-earn the bar's first level by far, with a vault that keeps up.
    AssemblySite& club = *Systems::Get<AssemblySiteSystem>()->CurrentAssemblySite();
    for (int stage = 0; stage < 6; ++stage) club.GetAssemblyLine(club.UnlockNextAssemblyLine(4))->SetLevel(150, 1);
    Company().SetManagerLevel_one();
    club.GetAssemblyCrane().SetLevel(100, 1);
    ASSERT_TRUE(club.BarHoldsBack());
    LocomotionTooltips tooltips;
    tooltips.UpdateRankAndTutorialState();
    tooltips.AssignViews(Systems::Get<AssemblySiteSystem>()->CurrentAssemblySite().Get());
    tooltips.Tick(0.1f);
    // One at a time: the bar comes first.
    EXPECT_TRUE(tooltips.CanShowTrainTooltip);
    EXPECT_FALSE(tooltips.CanShowCraneTooltip);

    const Ref<AssemblyElementMediator> bar = [] {
        for (const auto& mediator : Systems::Get<AssemblySiteSystem>()
                                        ->AssemblyCompanyParent()
                                        ->GetComponentsInChildren<AssemblyElementMediator>(true))
            if (mediator->AssemblyId().assemblyType == AssemblyType::Train) return Ref(mediator.Get());
        return Ref<AssemblyElementMediator>();
    }();
    ASSERT_TRUE(bar);
    bar->UpgradeTooltipsView()->SetUpgradeRequiredTooltipState(true);
    tooltips.SelectHandler();
    EXPECT_FALSE(tooltips.CanShowTrainTooltip);
    bar->UpgradeTooltipsView()->SetUpgradeRequiredTooltipState(false);

    // Once the bar has caught up, the vault is the slower: it may speak meanwhile, the bar only once the time is up.
    club.GetAssemblyTrain().SetLevel(200, 1);
    ASSERT_TRUE(club.VaultHoldsBack());
    tooltips.Tick(1);
    EXPECT_TRUE(tooltips.CanShowCraneTooltip);
    tooltips.CanShowCraneTooltip = false;
    tooltips.Tick(LocomotionTooltips::SecondsAfterTap - 2);
    EXPECT_FALSE(tooltips.CanShowTrainTooltip);
    club.GetAssemblyTrain().SetLevel(1, 1);
    ASSERT_TRUE(club.BarHoldsBack());
    tooltips.Tick(2);
    EXPECT_TRUE(tooltips.CanShowTrainTooltip);
    EXPECT_FALSE(tooltips.CanShowCraneTooltip);
}

// A bar that keeps up gives the turn back, so that a slow vault is not kept quiet for good.
TEST_F(LocomotionTooltipsTest, OnlyTheCarrierThatHoldsTheClubBackIsGivenTheTurn) {
    SetRank(4);
    AssemblySite& club = *Systems::Get<AssemblySiteSystem>()->CurrentAssemblySite();
    for (int stage = 0; stage < 6; ++stage) club.GetAssemblyLine(club.UnlockNextAssemblyLine(4))->SetLevel(150, 1);
    Company().SetManagerLevel_one();
    club.GetAssemblyTrain().SetLevel(200, 1);
    ASSERT_TRUE(club.VaultHoldsBack());
    LocomotionTooltips tooltips;
    tooltips.UpdateRankAndTutorialState();
    tooltips.AssignViews(&club);
    tooltips.CanShowTrainTooltip = true;
    tooltips.Tick(0.1f);
    EXPECT_FALSE(tooltips.CanShowTrainTooltip);
    EXPECT_TRUE(tooltips.CanShowCraneTooltip);
}

}  // namespace
