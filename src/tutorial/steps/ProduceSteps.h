#pragma once

#include <memory>

#include "economy/line/ProductionTypeEnum.h"
#include "tutorial/scenario/AScenarioStep.h"
#include "tutorial/steps/TaskDisplayType.h"

class AssemblyLine;
class IntValueCollectionObjective;

// What the steps that have the player tap a stage share. An empty message stands for one that counts what is left.
class AProduceStep : public AScenarioStep {
public:
    // An objective to build this very stage would come too late, so it is struck off without its reward.
    void Dispose() override;

protected:
    AProduceStep(AssemblyLine& line, TaskDisplayType display, std::string message);

    std::string Message(int left, int target) const;
    // The same, but without a message of its own it names the dances by their kind's name in the content.
    std::string PlainMessage(int left, int target) const;

    Ref<AssemblyLine> _line;
    TaskDisplayType _taskDisplayType;

private:
    ProductionTypeEnum _productionType;
    std::string _message;
};

// Until an objective is done. The message goes as soon as the player has got the idea.
class ProduceUnitObjectiveStep : public AProduceStep {
public:
    ProduceUnitObjectiveStep(std::shared_ptr<IntValueCollectionObjective> objective, AssemblyLine& line,
                             TaskDisplayType display, std::string message, bool unlockCamera, int priority)
        : AProduceStep(line, display, std::move(message)),
          _objective(std::move(objective)),
          _unlockCamera(unlockCamera),
          _priority(priority) {}

    Task<> StartStepTasks() override;

private:
    std::shared_ptr<IntValueCollectionObjective> _objective;
    bool _unlockCamera;
    int _priority;
};

// Until that many more dances of the stage's kind have been danced.
class ProduceUnitStep : public AProduceStep {
public:
    ProduceUnitStep(AssemblyLine& line, int numRequiredUnits, TaskDisplayType display, std::string message = {})
        : AProduceStep(line, display, std::move(message)), _numRequiredUnits(numRequiredUnits) {}

    Task<> StartStepTasks() override;

private:
    int Produced() const;

    int _numRequiredUnits;
};
