#pragma once

#include "tutorial/scenario/ATutorialScenario.h"

// The first event that the player enters is greeted with its welcome, once for all events.
class EventScenarioFirstPrestige : public ATutorialScenario {
public:
    TutorialScenarioEnum ScenarioEnum() const override { return TutorialScenarioEnum::EventFirstPrestige; }
    PrefsKeysEnum ProgressSaveKey() const override { return PrefsKeysEnum::TutorialFirstEventPrestige; }
    void Dispose() override;

private:
    void BuildTutorialFlow() override;
    void TutorialInit() override;
};
