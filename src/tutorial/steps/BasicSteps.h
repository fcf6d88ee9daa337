#pragma once

#include <functional>
#include <memory>

#include "tutorial/TutorialSettings.h"
#include "tutorial/overlay/ITutorialMessage.h"
#include "tutorial/scenario/AScenarioStep.h"
#include "ui/localization/TextReplacements.h"
#include "ui/registered/RegisteredElementId.h"

class Objective;

// Runs a task of its scenario, and stops it when the scenario ends.
class ScenarioStepGeneric : public AScenarioStep {
public:
    explicit ScenarioStepGeneric(std::function<Task<>()> genericTask) : _scenarioTaskFunc(std::move(genericTask)) {}

    Task<> StartStepTasks() override;

private:
    std::function<Task<>()> _scenarioTaskFunc;
};

// Runs another step if a query holds when its turn comes.
class PlayStepIf : public AScenarioStep {
public:
    PlayStepIf(std::shared_ptr<AScenarioStep> step, std::function<bool()> query)
        : _step(std::move(step)), _query(std::move(query)) {}

    Task<> StartStepTasks() override { return _query() ? _step->StartStepTasks() : Task<>::Completed(); }
    void Dispose() override { _step->Abort(); }

private:
    std::shared_ptr<AScenarioStep> _step;
    std::function<bool()> _query;
};

// Points at a button, with a message unless that is empty, until it is clicked.
class ClickButtonStep : public AScenarioStep {
public:
    ClickButtonStep(RegisteredElementId buttonId, std::string message, TutorialArrowSettings arrow,
                    TutorialMessagePlacementEnum placement)
        : _buttonId(std::move(buttonId)), _message(std::move(message)), _arrow(arrow), _placement(placement) {}

    Task<> StartStepTasks() override;

private:
    RegisteredElementId _buttonId;
    std::string _message;
    TutorialArrowSettings _arrow;
    TutorialMessagePlacementEnum _placement;
};

// A message that the player taps away.
class TapToCloseTutorialMessageStep : public AScenarioStep {
public:
    TapToCloseTutorialMessageStep(std::string message, TutorialMessagePlacementEnum placement,
                                  bool closeOnChestAnimation = false)
        : _message(std::move(message)), _placement(placement), _closeOnChestAnimation(closeOnChestAnimation) {}

    Task<> StartStepTasks() override;

private:
    std::string _message;
    TutorialMessagePlacementEnum _placement;
    bool _closeOnChestAnimation;
};

// The host takes the whole screen until tapped away, and the step ends once the window has gone. It leaves all
// gestures locked.
class TutorialFulscreenWindowStep : public AScenarioStep {
public:
    // A key, or a finished text. `closeOther` closes every window, the HUD included, first; `closeBottom` hides the
    // bottom HUD behind it.
    TutorialFulscreenWindowStep(std::string text, bool closeOther, bool closeBottom, TextReplacements textParams = {})
        : _text(std::move(text)),
          _closeOther(closeOther),
          _closeBottom(closeBottom),
          _textParams(std::move(textParams)) {}

    Task<> StartStepTasks() override;
    void Dispose() override;

private:
    std::string _text;
    bool _closeOther;
    bool _closeBottom;
    TextReplacements _textParams;
};

// Leaves the player alone, with the HUD and the gestures, until an objective is done.
class WaitUntilObjectiveFinishedStep : public AScenarioStep {
public:
    WaitUntilObjectiveFinishedStep(std::shared_ptr<Objective> objective, bool waitForRewardClaim)
        : _objective(std::move(objective)), _waitForRewardClaim(waitForRewardClaim) {}

    Task<> StartStepTasks() override;

private:
    std::shared_ptr<Objective> _objective;
    bool _waitForRewardClaim;
};
