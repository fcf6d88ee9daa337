/*
 * Ends a step's running life before its own Dispose cleans up, and sends step states out as game
 * events.
 */
#include "tutorial/scenario/AScenarioStep.h"

#include "framework/events/EventsManager.h"

void AScenarioStep::Abort() {
    EndLife();
    Dispose();
}

void AScenarioStep::TrySendStepEvent(std::string stepId, TutorialScenarioEnum scenarioEnum,
                                     TutorialStepState stepState) {
    EventsManager::SendEvent(TutorialStepCompletedGameEvent{std::move(stepId), scenarioEnum, stepState});
}
