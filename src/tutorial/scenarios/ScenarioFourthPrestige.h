#pragma once

#include "tutorial/TutorialSystem.h"
#include "tutorial/scenarios/RankScenario.h"

// The fourth rank brings the lucky wheel: the host points at its button, then at the free spin, and the first spin
// lands on one of the fields that the wheel's settings choose for it. The wheel adds this scenario while it is on.
class ScenarioFourthPrestige : public RankScenario {
public:
    // The wheel's window, which the tutorial knows by its name alone.
    static constexpr const char* WheelWindowName = "WheelOfFortuneWindow";

    // Not completed, at the fourth rank of the main company, with the wheel on.
    static TutorialCondition Condition();

    TutorialScenarioEnum ScenarioEnum() const override { return TutorialScenarioEnum::FourthPrestige; }
    PrefsKeysEnum ProgressSaveKey() const override { return PrefsKeysEnum::TutorialFourthPrestige; }
    void Dispose() override;

private:
    void BuildTutorialFlow() override;
    void TutorialInit() override;

    // Back to the wheel's button whenever its window is closed, until the wheel has given a prize.
    Task<> SpinTheWheel();
    Task<> OpenWheelOfFortuneWindow();
    Task<> SpinWheelOfFortune();

    std::size_t _prizesBefore = 0;
};
