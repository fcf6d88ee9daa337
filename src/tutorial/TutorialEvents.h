#pragma once

#include <string>

#include "engine/core/reflection/Enum.h"

enum class TutorialScenarioEnum {
    FirstPrestige,
    SecondPrestige,
    ThirdPrestige,
    FourthPrestige,
    FifthPrestige,
    EventFirstPrestige = 99,
};
DESCRIBE_ENUM(TutorialScenarioEnum, FirstPrestige, SecondPrestige, ThirdPrestige, FourthPrestige, FifthPrestige,
              EventFirstPrestige);

enum class TutorialStepState { Started, Completed };
DESCRIBE_ENUM(TutorialStepState, Started, Completed);

// The table of scenarios has been rebuilt; a feature with a scenario of its own adds it now.
struct TutorialInitEvent {};

struct TutorialScenarioStartedGameEvent {
    TutorialScenarioEnum Scenario{};
};

struct TutorialScenarioCompletedGameEvent {
    TutorialScenarioEnum Scenario{};
};

// A scenario has passed one of its markers.
struct TutorialStepCompletedGameEvent {
    std::string StepName;
    TutorialScenarioEnum Scenario{};
    TutorialStepState StepState{};
};

// While the confirmation is off, the rank-up button ranks up at once.
struct SetActiveRankUpConfirmationGameEvent {
    bool IsConfirmationEnabled = true;
};
