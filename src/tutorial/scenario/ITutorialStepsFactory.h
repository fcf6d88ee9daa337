#pragma once

#include <memory>

#include "framework/systems/GameSystem.h"

class AScenarioStep;

// The steps that depend on how this game presents itself.
class ITutorialStepsFactory {
public:
    virtual ~ITutorialStepsFactory() = default;

    // Leads the player through the rank-up.
    virtual std::shared_ptr<AScenarioStep> GetOpenRankWindowStep() = 0;
};

// Derive from it, and register the class with Systems::RegisterSystemType.
class AStepFactorySystem : public GameSystem, public ITutorialStepsFactory {};
