/*
 * Opens the new-rank popup, narrows the interface down to the rank-up button and waits for the
 * chest that follows. The wait is set up before anything else, so that a chest started during the
 * HUD's opening still ends the step.
 */
#include "tutorial/steps/IdleLurvanOpenRankWindowStep.h"

#include "economy/company/AssemblyCompany.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialNewLurvanPopup.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/window/WindowCommands.h"

Task<> IdleLurvanOpenRankWindowStep::StartStepTasks() {
    using enum RegisteredElementType;
    // The step ends as the rank-up's chest starts, which may be while the HUD is on its way: the button is the
    // player's already.
    const Task<> chestStarted = FirstValue(EventsManager::EventAsObservable<ChestAnimationGameEvent>().Where(
        [](const ChestAnimationGameEvent& event) { return event.State; }));
    TutorialWindows::CloseAll();
    TutorialClub::AllowGestures(TutorialClub::UsualGestures);
    co_await TutorialWindows::OpenTopHud(true);

    OpenWindowCommand<TutorialNewLurvanPopup, NewLurvanPopupData>(NewLurvanPopupData()).Execute();
    // The tap on the button then needs no confirmation; this step does not switch it back on.
    EventsManager::SendEvent(SetActiveRankUpConfirmationGameEvent{false});
    TutorialElements::DisableReleased();
    TutorialElements::Set({BottomHudBoostAdButton}, RegisteredElementState::NonVisible);
    // Has to follow the general disabling above, which could otherwise lock this button again.
    TutorialElements::Enable({TopHudRankUp});
    co_await chestStarted;
}

DESCRIBE(IdleLurvanStepsFactory) { type.Base<GameSystem>(); }

// A new step for each call, so no run shares state with an earlier one.
std::shared_ptr<AScenarioStep> IdleLurvanStepsFactory::GetOpenRankWindowStep() {
    return std::make_shared<IdleLurvanOpenRankWindowStep>();
}
