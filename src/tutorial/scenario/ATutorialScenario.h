#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/async/Task.h"
#include "save/PrefsKeysEnum.h"
#include "tutorial/TutorialEvents.h"
#include "ui/registered/RegisteredElementId.h"

class AScenarioStep;
class AssemblyCompany;
struct AssemblyElementId;

// Steps that run one after another. Only its completion is saved: left unfinished, it starts again from the top.
class ATutorialScenario : public Object {
public:
    using Steps = std::vector<std::shared_ptr<AScenarioStep>>;
    using ElementIds = std::vector<RegisteredElementId>;

    virtual TutorialScenarioEnum ScenarioEnum() const = 0;
    virtual PrefsKeysEnum ProgressSaveKey() const = 0;

    // For the tutorial system. The first step runs inside this call, up to its first wait.
    void StartScenario();
    // Ends every step. An override calls this first, then puts back what TutorialInit changed.
    virtual void Dispose();
    void Restart();

    bool InProgress() const { return _inProgress; }
    bool IsCompleted();

    int CurrentStepIndex() const { return _currentStepIndex; }
    Ref<AScenarioStep> CurrentStep() const { return _currentStep; }
    const Steps& ScenarioSteps() const { return _scenarioSteps; }
    // The first step of that id, or none.
    Ref<AScenarioStep> GetStepById(std::string_view id) const;

    // Makes every element that the scenario has released so far usable: the first of each id, or all that are
    // registered under it.
    static void UnlockRankUnlocked();
    static void UnlockRankUnlockedAllInstances();

    static ElementIds GetLineElementsId(const AssemblyElementId& lineId);
    // The buttons of the managers that the company's rank has reached.
    static ElementIds GetAllUnlockedManagersIds(const AssemblyCompany& company);
    // Everything of the current company's store window: its items, their info buttons, and the rest.
    static ElementIds GetStoreButtonIds();

protected:
    // Adds the steps.
    virtual void BuildTutorialFlow() = 0;
    // Prepares the game.
    virtual void TutorialInit() = 0;

    template <class Step, class... Args>
    Step& AddStep(Args&&... args) {
        return AddStep(std::make_shared<Step>(std::forward<Args>(args)...));
    }
    template <class Step>
    Step& AddStep(std::shared_ptr<Step> step) {
        _scenarioSteps.push_back(step);
        return *step;
    }

private:
    // Runs the steps from the next one on, each once the one before has succeeded, and completes the scenario after
    // the last.
    void TriggerNextStep();
    Task<> RunSteps();
    void CompleteScenario();

    bool _inProgress = false;
    std::optional<bool> _isCompleted;
    int _currentStepIndex = -1;
    Ref<AScenarioStep> _currentStep;
    Steps _scenarioSteps;
    // A step may be in the middle of a call when it is ended.
    Steps _endedSteps;
};
