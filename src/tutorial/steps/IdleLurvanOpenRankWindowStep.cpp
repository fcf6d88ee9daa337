#include "tutorial/steps/IdleLurvanOpenRankWindowStep.h"

#include "economy/company/AssemblyCompany.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "tutorial/guidance/Pointing.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialNewLurvanPopup.h"
#include "ui/window/WindowCommands.h"

Task<> IdleLurvanOpenRankWindowStep::StartStepTasks() {
    using enum RegisteredElementType;
    // The button is the player's already, and may be tapped while the HUD is on its way.
    const Task<> rankedUp = FirstValue(EventsManager::EventAsObservable<PrestigeIncreasedGameEvent>());
    TutorialWindows::CloseAll();
    TutorialClub::AllowGestures(TutorialClub::UsualGestures);
    co_await TutorialWindows::OpenTopHud(true);

    OpenWindowCommand<TutorialNewLurvanPopup, NewLurvanPopupData>(NewLurvanPopupData()).Execute();
    EventsManager::SendEvent(SetActiveRankUpConfirmationGameEvent{false});
    TutorialElements::DisableReleased();
    TutorialElements::Set({BottomHudBoostAdButton}, RegisteredElementState::NonVisible);
    TutorialElements::Enable({TopHudRankUp});
    const Subscription arrow = PointAt(TopHudRankUp, Arrows::Up, ArrowPriority::Claim);
    co_await rankedUp;
    // The chest is queued right after the news.
    co_await NextFrame();
}

DESCRIBE(IdleLurvanStepsFactory) { type.Base<GameSystem>(); }

std::shared_ptr<AScenarioStep> IdleLurvanStepsFactory::GetOpenRankWindowStep() {
    return std::make_shared<IdleLurvanOpenRankWindowStep>();
}
