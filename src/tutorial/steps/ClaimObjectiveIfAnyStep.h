#pragma once

#include "tutorial/scenario/AScenarioStep.h"

// Points at the first objective on show until a reward has been claimed. With no reward waiting it ends at once, or,
// if forced, waits for that objective's.
class ClaimObjectiveIfAnyStep : public AScenarioStep {
public:
    explicit ClaimObjectiveIfAnyStep(bool forceWaitUntilComplete) : _forceWaitUntilComplete(forceWaitUntilComplete) {}

    Task<> StartStepTasks() override;

private:
    bool _forceWaitUntilComplete;
};
