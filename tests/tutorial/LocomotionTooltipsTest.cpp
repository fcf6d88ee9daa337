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
        bool badges;
    };
    for (const Case& each : {Case{2, true, false}, Case{3, false, false}, Case{3, true, true}, Case{4, false, true},
                             Case{6, false, true}, Case{7, true, false}}) {
        SCOPED_TRACE(testing::Message() << "rank " << each.rank << (each.tutorialsOff ? ", no tutorial" : ""));
        SetRank(each.rank);
        TutorialSettings::Get().SetForceDisableTutorials(each.tutorialsOff);
        // At the third rank, its scenario has not come to either lesson.
        LocomotionTooltips tooltips;
        tooltips.UpdateRankAndTutorialState();
        EXPECT_EQ(tooltips.CanShowTrainBadge, each.badges);
        EXPECT_EQ(tooltips.CanShowCraneBadge, each.badges);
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
