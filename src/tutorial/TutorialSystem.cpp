/*
 * Keeps an ordered table of scenarios with their conditions and runs at most one of them at a
 * time. InitTutorial fills the table, then RefreshTutorials stops the current scenario and starts
 * the first entry whose condition holds. The started scenario is held apart from the table, so
 * refilling or removing entries does not end it; StopScenario does. The shared arrow and the
 * locomotion tooltips live here as well, the tooltips being replaced as a whole by
 * InitializeTooltips.
 */
#include "tutorial/TutorialSystem.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/Template.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "tutorial/LocomotionTooltips.h"
#include "tutorial/TutorialSettings.h"
#include "tutorial/overlay/TutorialArrow.h"
#include "tutorial/scenario/ATutorialScenario.h"
#include "tutorial/scenarios/EventScenarioFirstPrestige.h"
#include "tutorial/scenarios/ScenarioFifthPrestige.h"
#include "tutorial/scenarios/ScenarioFirstPrestige.h"
#include "tutorial/scenarios/ScenarioSecondPrestige.h"
#include "tutorial/scenarios/ScenarioThirdPrestige.h"
#include "ui/registered/RegisteredElementsSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "world/input/InputSystem.h"

DESCRIBE(TutorialSystem) { type.Base<GameSystem>(); }

TutorialSystem::TutorialSystem() = default;

TutorialSystem::~TutorialSystem() = default;

TutorialCondition TutorialSystem::AtRank(int rank, bool isEvent) {
    return [rank, isEvent](ATutorialScenario& scenario) {
        const Ref<AssemblyCompany> company = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
        // The company must be loaded by the time the condition is evaluated. The event flag
        // separates tables of equal rank: AtRank(1) and AtRank(1, true) are never both true.
        return !scenario.IsCompleted() && company->PrestigeLevel() == rank && company->IsEvent() == isEvent;
    };
}

void TutorialSystem::RemoveSystem() {
    if (_locomotionTooltips) _locomotionTooltips->Dispose();
    _locomotionTooltips.reset();
    // Clearing the table first does not destroy a running scenario, since _started still owns it
    // until StopScenario below.
    _tutorials.clear();
    _isTutorialInitialized = false;
    StopScenario();
    if (_tutorialArrowInstance) _tutorialArrowInstance->Node().Destroy();
}

void TutorialSystem::InitializeTooltips() {
    if (_locomotionTooltips) _locomotionTooltips->Dispose();
    _locomotionTooltips = std::make_unique<LocomotionTooltips>();
    _locomotionTooltips->Initialize();
}

void TutorialSystem::InitTutorial() {
    _tutorials.clear();
    Add(std::make_shared<ScenarioFirstPrestige>(), AtRank(1));
    Add(std::make_shared<ScenarioSecondPrestige>(), AtRank(2));
    Add(std::make_shared<ScenarioThirdPrestige>(), AtRank(3));
    // With this switched off, the built-in table has nothing for rank 5, as it has nothing for
    // rank 4.
    if (TutorialSettings::Get().useFifthPrestigeScenario) Add(std::make_shared<ScenarioFifthPrestige>(), AtRank(5));
    Add(std::make_shared<EventScenarioFirstPrestige>(), AtRank(1, true));
    // Sent after the built-in entries, so scenarios added by listeners stand behind them and lose
    // when both conditions hold.
    EventsManager::SendEvent<TutorialInitEvent>();
    _isTutorialInitialized = true;
}

void TutorialSystem::RefreshTutorials() {
    StopScenario();
    if (TutorialSettings::Get().ForceDisableTutorials()) return;

    const auto due =
        std::ranges::find_if(_tutorials, [](const Entry& entry) { return entry.condition(*entry.scenario); });
    if (due == _tutorials.end()) return Systems::Get<RegisteredElementsSystem>()->UnlockAllRegistered();
    // Stored before the start, so that code called from StartScenario can already find or stop it.
    _started = due->scenario;
    _started->StartScenario();
}

// The table is left alone, so a later RefreshTutorials may start the same scenario again.
void TutorialSystem::TerminateTutorial() {
    StopScenario();
    Systems::Get<InputSystem>()->SetUnlockedKeyFunctions(KeyFunction::All);
}

void TutorialSystem::StopScenario() {
    // Emptied before Dispose is called, so a nested call from there finds nothing to stop and
    // returns.
    const std::shared_ptr<ATutorialScenario> scenario = std::exchange(_started, nullptr);
    if (!scenario) return;
    // One of its own steps may be the caller, so its memory lasts until the next frame.
    Engine::Post([scenario] {});
    // A scenario that has already finished may still be held here; it is let go without being
    // disposed.
    if (scenario->InProgress()) scenario->Dispose();
}

void TutorialSystem::Add(std::shared_ptr<ATutorialScenario> scenario, TutorialCondition condition) {
    _tutorials.push_back({std::move(scenario), std::move(condition)});
}

void TutorialSystem::Remove(const ATutorialScenario& scenario) {
    // The table may hold the last owner, so the caller's reference may be dangling after this.
    std::erase_if(_tutorials, [&](const Entry& entry) { return entry.scenario.get() == &scenario; });
}

void TutorialSystem::Remove(TutorialScenarioEnum scenarioEnum) {
    const auto found =
        std::ranges::find(_tutorials, scenarioEnum, [](const Entry& entry) { return entry.scenario->ScenarioEnum(); });
    if (found != _tutorials.end()) _tutorials.erase(found);
}

Ref<ITutorialArrow> TutorialSystem::CreateTutorialArrow() {
    if (!_tutorialArrowInstance) {
        const Ref<Layer> layer = Systems::Get<CanvasUISystem>()->GetLayer(UILayerEnum::Tutorial);
        _tutorialArrowInstance =
            Template<TutorialArrow>(TutorialSettings::Get().tutorialArrowPrefab).Instantiate(layer->LayerTransform());
        // Dispose here belongs to the setup, not to the end of use: the same instance is kept and
        // returned to later callers.
        _tutorialArrowInstance->Dispose();
    }
    return _tutorialArrowInstance;
}

std::vector<Ref<ATutorialScenario>> TutorialSystem::Scenarios() const {
    std::vector<Ref<ATutorialScenario>> scenarios;
    for (const Entry& entry : _tutorials) scenarios.push_back(entry.scenario.get());
    return scenarios;
}

Ref<ATutorialScenario> TutorialSystem::RunningScenario() const {
    // _started outlives its scenario's completion until the next stop, hence the extra test.
    return _started && _started->InProgress() ? _started.get() : nullptr;
}
