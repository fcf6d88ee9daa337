#pragma once

#include <optional>
#include <vector>

#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/scenarios/RankScenario.h"

// The fifth rank opens the season: the host points at its button, and nothing else reacts until its window is open.
// While the club has no season on offer, the player plays on and the lesson waits for the button.
class ScenarioFifthPrestige : public RankScenario {
public:
    // The season's window, which the tutorial knows by its name alone.
    static constexpr const char* SeasonPassWindowName = "SeasonPassWindow";

    // Of the signs that lie in the room that the host's words take, the lowest on the screen: the club moves up by
    // as much as it lies in the room, to leave it free.
    static std::optional<TutorialElements::ClubSign> InTheWay(const Rect& room,
                                                              const std::vector<TutorialElements::ClubSign>& signs);

    TutorialScenarioEnum ScenarioEnum() const override { return TutorialScenarioEnum::FifthPrestige; }
    PrefsKeysEnum ProgressSaveKey() const override { return PrefsKeysEnum::TutorialFifthPrestige; }

private:
    void BuildTutorialFlow() override;
    void TutorialInit() override;

    static Task<> OpenRewardsWindow();
    // Scrolls the club up until none of its signs lies where the host's words stand on the bottom bar.
    static Task<> LeaveRoomForTheWords();
};
