#pragma once

#include <memory>

#include "framework/values/BigValue.h"
#include "rewards/ResourceType.h"
#include "tutorial/scenario/AScenarioStep.h"
#include "tutorial/steps/TaskDisplayType.h"

class CollectionObjective;

// Names the amount that an objective asks for, and hints at idle stages until it is earned.
class EarnCurrencyObjectiveStep : public AScenarioStep {
public:
    EarnCurrencyObjectiveStep(std::shared_ptr<CollectionObjective> objective, TaskDisplayType display,
                              bool showArrowToBoost)
        : _objective(std::move(objective)), _taskDisplayType(display), _showArrowToBoost(showArrowToBoost) {}

    Task<> StartStepTasks() override;

private:
    std::shared_ptr<CollectionObjective> _objective;
    TaskDisplayType _taskDisplayType;
    bool _showArrowToBoost;
};

// Until that much more cash or research has been earned. Afterwards the club cannot be tapped.
class EarnCurrencyStep : public AScenarioStep {
public:
    struct Lesson {
        ResourceType currencyType = ResourceType::SoftCurrency;
        BigValue amount;
        TaskDisplayType display = TaskDisplayType::None;
        // Empty for one that counts.
        std::string message;
        bool showArrowToBoost = false;
        bool unlockCamera = false;
    };

    explicit EarnCurrencyStep(Lesson lesson) : _lesson(std::move(lesson)) {}

    Task<> StartStepTasks() override;

private:
    BigValue EarnedInAll() const;
    std::string Message(BigValue earned) const;

    Lesson _lesson;
};
