/*
 * Runs a scenario's steps one at a time in a coroutine, saves its completion, and gathers ids of
 * interface elements. StartScenario builds the steps and starts RunSteps, which awaits each in
 * turn and ends in CompleteScenario. Dispose can stop this at any await: it clears _inProgress,
 * which RunSteps tests before it goes on, and aborts the steps.
 */
#include "tutorial/scenario/ATutorialScenario.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/managers/ManagerConfig.h"
#include "engine/core/Log.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"
#include "store/StoreItemSettings.h"
#include "store/items/AStoreItem.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/scenario/AScenarioStep.h"
#include "ui/registered/RegisteredElementsSystem.h"

void ATutorialScenario::StartScenario() {
    _inProgress = true;
    // RunSteps raises the index before using it, so -1 makes the first step number 0.
    _currentStepIndex = -1;
    BuildTutorialFlow();
    TutorialInit();
    TriggerNextStep();
    EventsManager::SendEvent(TutorialScenarioStartedGameEvent{ScenarioEnum()});
}

void ATutorialScenario::Restart() {
    Dispose();
    StartScenario();
}

void ATutorialScenario::TriggerNextStep() { RunSteps().Forget(); }

// A step that fails ends this task, and the scenario stays where it is until it is disposed.
Task<> ATutorialScenario::RunSteps() {
    // Three steps run as 0, 1 and 2, and the loop ends when the index reaches 3. The flag is
    // tested first, so a scenario stopped during a step does not move on to the next.
    while (_inProgress && ++_currentStepIndex < std::ssize(_scenarioSteps)) {
        _currentStep = _scenarioSteps[_currentStepIndex].get();
        co_await _currentStep->StartStepTasks();
    }
    // A scenario that was stopped also leaves the loop, and must not be saved as completed.
    if (_inProgress) CompleteScenario();
}

void ATutorialScenario::CompleteScenario() {
    _inProgress = false;
    _isCompleted = true;
    // Saved before the clean-up and the event, so a listener that asks IsCompleted already gets
    // true.
    Systems::Get<SaveSystem>()->SaveInt(ProgressSaveKey(), PrefsTypeEnum::Tutorial, 1);
    Dispose();
    EventsManager::SendEvent(TutorialScenarioCompletedGameEvent{ScenarioEnum()});
}

void ATutorialScenario::Dispose() {
    _inProgress = false;
    _currentStep = nullptr;
    // Emptying the member first means that a Dispose called from a step's clean-up finds no steps
    // left, and cannot change the list being walked.
    for (const auto& step : std::exchange(_scenarioSteps, {})) {
        _endedSteps.push_back(step);
        // One step that fails to clean up must not leave the game locked.
        Guarded("A tutorial step", [&] { step->Abort(); });
    }
}

Ref<AScenarioStep> ATutorialScenario::GetStepById(std::string_view id) const {
    const auto step = std::ranges::find(_scenarioSteps, id, &AScenarioStep::Id);
    return step == _scenarioSteps.end() ? nullptr : step->get();
}

void ATutorialScenario::UnlockRankUnlocked() { TutorialElements::Release(); }

void ATutorialScenario::UnlockRankUnlockedAllInstances() {
    const Ref<RegisteredElementsSystem> registry = Systems::Get<RegisteredElementsSystem>();
    for (const RegisteredElementId& id : Systems::Get<TutorialSystem>()->RankUnlockedElements)
        registry->AddToWhitelistAllInstances(id, RegisteredElementState::Interactive);
}

bool ATutorialScenario::IsCompleted() {
    // The test asks whether the optional holds a value, not whether that value is true. The save
    // is therefore read once, and a false found there stays until CompleteScenario replaces it.
    if (!_isCompleted) _isCompleted = Systems::Get<SaveSystem>()->GetInt(ProgressSaveKey()) == 1;
    return *_isCompleted;
}

ATutorialScenario::ElementIds ATutorialScenario::GetLineElementsId(const AssemblyElementId& lineId) {
    using enum RegisteredElementType;
    ElementIds ids;
    for (const auto type : {AssemblyLockedElements, IslandAssemblySlot, AssemblyLevelButton, AssemblyLineDispatcher,
                            AssemblyUnlockSoftButton})
        ids.emplace_back(type, lineId.ToString());
    return ids;
}

ATutorialScenario::ElementIds ATutorialScenario::GetAllUnlockedManagersIds(const AssemblyCompany& company) {
    using enum RegisteredElementType;
    ElementIds ids;
    // Each manager within reach gets two ids, all upgrade buttons coming before the details
    // buttons. At prestige level 3 a manager of rank 3 is included and one of rank 4 is not.
    for (const auto type : {ManagersWindowUpgradeButton, ManagersWindowDetailsButton}) {
        for (const auto& manager : company.GetAllManagerConfigs()) {
            if (manager->Rank <= company.PrestigeLevel()) ids.emplace_back(type, manager->ID().ToString());
        }
    }
    return ids;
}

ATutorialScenario::ElementIds ATutorialScenario::GetStoreButtonIds() {
    using enum RegisteredElementType;
    ElementIds ids;
    const StoreItemList& items = StoreItemSettings::Current().GetStoreItems();
    for (const auto type : {StoreWindowItem, StoreWindowItemInfo}) {
        for (const auto& item : items) ids.emplace_back(type, item->ObjectName());
    }
    // These carry no name, as there is one id for each type: 10 items give 20 ids above and 24 in
    // all.
    for (const auto type : {StoreWindowFreeBox, StoreWindowManagerForAd, StoreWindowClose, StoreWindowScrollView})
        ids.emplace_back(type);
    return ids;
}
