#pragma once

#include "tutorial/scenario/AScenarioStep.h"
#include "tutorial/scenario/ITutorialStepsFactory.h"

// Announces the next rank and leaves the player nothing but the rank-up button. Ends when the chest for it appears.
class IdleLurvanOpenRankWindowStep : public AScenarioStep {
public:
    Task<> StartStepTasks() override;
};

class IdleLurvanStepsFactory : public AStepFactorySystem {
    REFLECTED(IdleLurvanStepsFactory);

    std::shared_ptr<AScenarioStep> GetOpenRankWindowStep() override;
};
