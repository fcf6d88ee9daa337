#pragma once

#include <memory>

#include "economy/elements/AssemblyElementId.h"
#include "framework/values/BigValue.h"
#include "tutorial/scenario/AScenarioStep.h"
#include "tutorial/steps/TaskDisplayType.h"

class UpgradeAssemblyElementObjective;

// How the player is led to the level button of a stage, the bar or the vault, and on to the upgrade button.
struct UpgradeLesson {
    TaskDisplayType display = TaskDisplayType::None;
    // The second takes over in the element's window; without one, the first stays until the lesson ends.
    std::string message;
    std::string messageInWindow;
    bool autoFocus = false;
    bool focusWithFovChange = true;
    bool useTutorialShadow = false;
};

// The first upgrade of all, for an objective. The window's close button is released with the next elements.
class UpgradeAssemblyToLevelObjectiveStep : public AScenarioStep {
public:
    UpgradeAssemblyToLevelObjectiveStep(std::shared_ptr<UpgradeAssemblyElementObjective> objective,
                                        UpgradeLesson lesson)
        : _objective(std::move(objective)), _lesson(std::move(lesson)) {}

    Task<> StartStepTasks() override;

private:
    std::shared_ptr<UpgradeAssemblyElementObjective> _objective;
    UpgradeLesson _lesson;
};

// An upgrade with all else disabled, which the player is given the cash for.
class UpgradeAssemblyToLevelStep : public AScenarioStep {
public:
    UpgradeAssemblyToLevelStep(AssemblyElementId elementId, int targetLevel, BigValue requiredCash,
                               UpgradeLesson lesson)
        : _elementId(std::move(elementId)),
          _targetLevel(targetLevel),
          _requiredCash(requiredCash),
          _lesson(std::move(lesson)) {}

    Task<> StartStepTasks() override;

private:
    Task<> LeadToUpgrade();
    bool IsReached() const;
    void TopUpCash() const;

    AssemblyElementId _elementId;
    int _targetLevel;
    BigValue _requiredCash;
    UpgradeLesson _lesson;
};
