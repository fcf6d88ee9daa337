#pragma once

#include <memory>

#include "tutorial/scenario/AScenarioStep.h"
#include "tutorial/steps/TaskDisplayType.h"

class AssemblyLine;
class Objective;

// How the player is led to a plot.
struct BuildLesson {
    Ref<AssemblyLine> line;
    TaskDisplayType display = TaskDisplayType::None;
    std::string message;
    bool focusToLine = false;
    bool useArrow = true;
    bool useTutorialShadow = false;
};

// Has a stage built, and ends when it is ready for a tap. The camera stays on it.
class BuildAssemblyLineStep : public AScenarioStep {
public:
    explicit BuildAssemblyLineStep(BuildLesson lesson) : _lesson(std::move(lesson)) {}

    Task<> StartStepTasks() override;

private:
    BuildLesson _lesson;
};

// Has a stage built for an objective, and zooms out again unless the player has zoomed meanwhile.
class BuildAssemblyLineObjectiveStep : public AScenarioStep {
public:
    BuildAssemblyLineObjectiveStep(std::shared_ptr<Objective> objective, BuildLesson lesson, bool resetWindows)
        : _objective(std::move(objective)), _lesson(std::move(lesson)), _resetWindows(resetWindows) {}

    Task<> StartStepTasks() override;

private:
    Task<> LeadToPlot();

    std::shared_ptr<Objective> _objective;
    BuildLesson _lesson;
    bool _resetWindows;
};
