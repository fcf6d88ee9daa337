#pragma once

#include "tutorial/overlay/ITutorialMessage.h"
#include "tutorial/scenario/AScenarioStep.h"

class ChestAnimation;
enum class ChestPopupAnimationState;

// The host has a word on the next chest, from a moment of its opening until the chest moves on to its next card or
// summary, or is claimed. Ends when the chest has gone.
class ExplainChestStep : public AScenarioStep {
public:
    ExplainChestStep(ChestPopupAnimationState moment, std::string message, TutorialMessagePlacementEnum placement)
        : _moment(moment), _message(std::move(message)), _placement(placement) {}

    Task<> StartStepTasks() override;

private:
    ChestPopupAnimationState _moment;
    std::string _message;
    TutorialMessagePlacementEnum _placement;
};
