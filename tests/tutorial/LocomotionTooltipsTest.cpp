#include "economy/systems/AssemblySiteSystem.h"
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

    // The vault may speak meanwhile; the bar only once the time is up.
    tooltips.Tick(1);
    EXPECT_TRUE(tooltips.CanShowCraneTooltip);
    tooltips.CanShowCraneTooltip = false;
    tooltips.Tick(LocomotionTooltips::SecondsAfterTap - 2);
    EXPECT_FALSE(tooltips.CanShowTrainTooltip);
    tooltips.CanShowCraneTooltip = false;
    tooltips.Tick(2);
    EXPECT_TRUE(tooltips.CanShowTrainTooltip);
}

}  // namespace
