#pragma once

#include <memory>
#include <string>

#include "tutorial/scenario/AScenarioStep.h"

class TutorialMessageDisposableWrapper;
class UpgradeAssemblyManagerObjective;

// A promotion for an objective: the managers button, the manager's card and the promote button, each in turn the one
// thing that reacts. A player who backs out of a window is led in again. Ends when the manager has reached the level,
// with the managers windows closed.
class UpgradeManagerObjectiveStep : public AScenarioStep {
public:
    // Keys of the messages at the managers button and at the card; the second may name the manager as $NAME.
    UpgradeManagerObjectiveStep(std::shared_ptr<UpgradeAssemblyManagerObjective> objective, std::string atButton,
                                std::string atCard, bool useTutorialShadow)
        : _objective(std::move(objective)),
          _atButton(std::move(atButton)),
          _atCard(std::move(atCard)),
          _useTutorialShadow(useTutorialShadow) {}

    Task<> StartStepTasks() override;

    // Where the player is on the way to the promotion.
    enum class Screen { Club, Managers, Details };

private:
    // Until the player has moved on, or back.
    Task<> Teach(Screen screen, std::shared_ptr<TutorialMessageDisposableWrapper> message);
    void Report(Screen reached);
    std::string CardMessage() const;

    std::shared_ptr<UpgradeAssemblyManagerObjective> _objective;
    std::string _atButton;
    std::string _atCard;
    bool _useTutorialShadow;
    Screen _furthest = Screen::Club;
};
