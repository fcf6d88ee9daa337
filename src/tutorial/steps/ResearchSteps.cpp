/*
 * Shows one message about research and, if asked, dims the rest of the screen around the things it
 * speaks of.
 */
#include "tutorial/steps/ResearchSteps.h"

#include "rewards/objectives/ObjectiveSystem.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"

namespace {

constexpr std::string_view ResearchObjective = "prestige_2_earn_research";

}  // namespace

Task<> HowResearchPointsWorksStep::StartStepTasks() {
    using enum RegisteredElementType;
    // Holds the dimming and the lifts together, so they outlast the wait below and end with the
    // coroutine.
    DisposableGroup shown;
    if (_useTutorialShadow) {
        shown += TutorialWindows::Dim(false);
        // If the objective is not a current one, only the counter is lifted.
        for (const ObjectivePtr& objective : Systems::Get<ObjectiveSystem>()->CurrentPrestigeObjectives) {
            if (objective->ObjectiveId == ResearchObjective)
                shown += TutorialElements::Lift({ObjectiveButton, objective->ObjectiveId});
        }
        shown += TutorialElements::Lift(TopHudCurrencyResearch);
    }
    TutorialMessageDisposableWrapper message;
    co_await message.ShowUntilTap(_message, _placement, _closeOnChestAnimation);
}
