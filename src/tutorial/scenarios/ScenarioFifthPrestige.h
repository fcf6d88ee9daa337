#pragma once

#include "tutorial/scenarios/RankScenario.h"

// The fifth rank opens the season: the host points at its button, and nothing else reacts until its window is open.
// While the club has no season on offer, the player plays on and the lesson waits for the button.
class ScenarioFifthPrestige : public RankScenario {
public:
    // The season's window, which the tutorial knows by its name alone.
    static constexpr const char* SeasonPassWindowName = "SeasonPassWindow";

    TutorialScenarioEnum ScenarioEnum() const override { return TutorialScenarioEnum::FifthPrestige; }
    PrefsKeysEnum ProgressSaveKey() const override { return PrefsKeysEnum::TutorialFifthPrestige; }

private:
    void BuildTutorialFlow() override;
    void TutorialInit() override;

    static Task<> OpenRewardsWindow();
};
