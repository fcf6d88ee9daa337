#pragma once

#include <string>

#include "engine/core/async/Task.h"
#include "framework/systems/Systems.h"
#include "tutorial/TutorialEvents.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindow.h"

// One piece of guidance. When its scenario ends, its coroutines are dropped where they wait and Dispose is called, so a
// step needs no checks for cancellation: whatever must be undone goes into Dispose or a ScopeExit.
class AScenarioStep : public Object {
public:
    // The next step starts when this task has succeeded.
    virtual Task<> StartStepTasks() = 0;
    // May be called more than once, also on a step that never started, and while the app quits.
    virtual void Dispose() {}
    // For its scenario.
    void Abort();

    static void TrySendStepEvent(std::string stepId, TutorialScenarioEnum scenarioEnum, TutorialStepState stepState);

    // Ends once a window of that class or interface has finished showing.
    template <class T>
    static Task<> AwaitWindowOpened() {
        return WaitUntil([] {
            const auto* window = dynamic_cast<UIWindow*>(Systems::Get<CanvasUISystem>()->GetWindowInstance<T>().Get());
            return window && window->AnimationStatus() == UIAnimStatus::Shown;
        });
    }

    // Set on the steps that others look up.
    std::string Id;
};
