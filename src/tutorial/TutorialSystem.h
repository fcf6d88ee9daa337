#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/systems/GameSystem.h"
#include "tutorial/TutorialEvents.h"
#include "ui/registered/RegisteredElementId.h"

class ATutorialScenario;
class LocomotionTooltips;
class ITutorialArrow;
class TutorialArrow;

using TutorialCondition = std::function<bool(ATutorialScenario&)>;

class ITutorialsSystem {
public:
    virtual ~ITutorialsSystem() = default;

    // Stops the running scenario and starts the first whose condition holds; with none, unlocks every element.
    virtual void RefreshTutorials() = 0;
    virtual void Add(std::shared_ptr<ATutorialScenario> scenario, TutorialCondition condition) = 0;
    // Does not stop it.
    virtual void Remove(const ATutorialScenario& scenario) = 0;
};

// Chooses the scenario to run whenever a company has loaded, and holds what all scenarios share. See docs/tutorial.md.
class TutorialSystem : public GameSystem, public ITutorialsSystem {
    REFLECTED(TutorialSystem);

    TutorialSystem();
    ~TutorialSystem() override;

    // The usual condition: not completed yet, and the player is at that rank of the main company or of an event.
    static TutorialCondition AtRank(int rank, bool isEvent = false);

    void RemoveSystem() override;
    int RemoveOrder() const override { return -2; }

    // A new set for every load of a company, before the company is there.
    void InitializeTooltips();
    // Null before the first load.
    LocomotionTooltips* GetLocomotionTooltips() const { return _locomotionTooltips.get(); }

    // Fills the table with scenarios that have never run. It goes before every RefreshTutorials.
    void InitTutorial();
    bool IsTutorialInitialized() const { return _isTutorialInitialized; }
    void RefreshTutorials() override;
    // Stops the running scenario, which is not completed then, and frees the input.
    void TerminateTutorial();

    void Add(std::shared_ptr<ATutorialScenario> scenario, TutorialCondition condition) override;
    void Remove(const ATutorialScenario& scenario) override;
    // The first of that kind.
    void Remove(TutorialScenarioEnum scenarioEnum);
    std::vector<Ref<ATutorialScenario>> Scenarios() const;
    // Empty unless one is in progress.
    Ref<ATutorialScenario> RunningScenario() const;

    // The one arrow, made on first use; and the same, or empty before that.
    Ref<ITutorialArrow> CreateTutorialArrow();
    const Ref<TutorialArrow>& GetTutorialArrow() const { return _tutorialArrowInstance; }

    // While set, the scenario opens the HUD itself, and no queued message interrupts it.
    bool DisableHUDInit = false;
    // What the running scenario has released so far.
    std::vector<RegisteredElementId> RankUnlockedElements;

private:
    struct Entry {
        std::shared_ptr<ATutorialScenario> scenario;
        TutorialCondition condition;
    };

    void StopScenario();

    std::vector<Entry> _tutorials;
    std::unique_ptr<LocomotionTooltips> _locomotionTooltips;
    std::shared_ptr<ATutorialScenario> _started;
    Ref<TutorialArrow> _tutorialArrowInstance;
    bool _isTutorialInitialized = false;
};
