#pragma once

#include <string>

#include "engine/core/async/Task.h"
#include "tutorial/TutorialEvents.h"

// One piece of guidance. When its scenario ends, its coroutines are dropped where they wait and Dispose is called, so a
// step needs no checks for cancellation: what it shows is held in locals, which undo themselves.
class AScenarioStep : public Object {
public:
    // The next step starts when this task has succeeded.
    virtual Task<> StartStepTasks() = 0;
    // May be called more than once, also on a step that never started, and while the app quits.
    virtual void Dispose() {}
    // For its scenario.
    void Abort();

    static void TrySendStepEvent(std::string stepId, TutorialScenarioEnum scenarioEnum, TutorialStepState stepState);

    // Set on the steps that others look up.
    std::string Id;
};
