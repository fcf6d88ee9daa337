#pragma once

#include <string>

#include "tutorial/overlay/ITutorialMessage.h"
#include "tutorial/scenario/AScenarioStep.h"

// The host explains research, with the research counter and the objective that asks for it in the light, until the
// player taps, presses back or, if asked, a chest begins to open.
class HowResearchPointsWorksStep : public AScenarioStep {
public:
    HowResearchPointsWorksStep(std::string message, TutorialMessagePlacementEnum placement, bool closeOnChestAnimation,
                               bool useTutorialShadow)
        : _message(std::move(message)),
          _placement(placement),
          _closeOnChestAnimation(closeOnChestAnimation),
          _useTutorialShadow(useTutorialShadow) {}

    Task<> StartStepTasks() override;

private:
    std::string _message;
    TutorialMessagePlacementEnum _placement;
    bool _closeOnChestAnimation;
    bool _useTutorialShadow;
};
