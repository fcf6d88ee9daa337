/*
 * Decides when the crane's and the train's upgrade badges and tooltips may appear, and publishes
 * the outcome as public flags. Game events feed it: rank and tutorial progress turn the badge
 * flags on, while the selected site determines which two views are watched. Tick counts down a
 * timer per tooltip and grants a permission, and SelectHandler takes it back on a tap. The badge
 * flag is a precondition of the tooltip: without it an expired timer grants nothing. The callbacks
 * capture this, so Dispose has to run before the object goes.
 */
#include "tutorial/LocomotionTooltips.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/ASceneBuildingSystem.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "flow/GameFlowEvents.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "tutorial/TutorialSettings.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/scenarios/ScenarioThirdPrestige.h"
#include "world/elements/AssemblyElementMediator.h"
#include "world/input/InputSystem.h"

namespace {

Ref<AssemblyCompany> CurrentCompany() {
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    return sites ? sites->CurrentAssemblyCompany() : nullptr;
}

// A null view counts as not shown, so callers need no check of their own.
bool IsShown(const Ref<IUpgradeTooltipsView>& view) { return view && view->GetUpgradeRequiredTooltipState(); }

}  // namespace

void LocomotionTooltips::Initialize() {
    _trainTooltipTimer = _craneTooltipTimer = 0;
    _disposables += EventsManager::AddListener<AssemblySiteSelectedGameEvent>(
        [this](const AssemblySiteSelectedGameEvent& event) { AssignViews(event.SelectedSite.Get()); });
    // A club selected before it was dressed gets its bar and vault a few frames later.
    _disposables += EventsManager::AddListener<AssemblySiteDressedGameEvent>([this](const auto& event) {
        const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
        // Other sites may be dressed while this one is selected; without the index check their
        // event would trigger a needless new search.
        if (sites && sites->CurrentAssemblySiteIndex() == event.SiteIndex)
            AssignViews(sites->CurrentAssemblySite().Get());
    });
    _disposables += EventsManager::AddListener<GameplayLoadedGameEvent>([this](const GameplayLoadedGameEvent&) {
        ListenToTaps();
        UpdateRankAndTutorialState();
        AssignViews(Systems::Get<AssemblySiteSystem>()->CurrentAssemblySite().Get());
    });
    _disposables += EventsManager::AddListener<PrestigeIncreasedGameEvent>(
        [this](const PrestigeIncreasedGameEvent&) { UpdateRankAndTutorialState(); });
    _disposables += EventsManager::AddListener<TutorialStepCompletedGameEvent>(
        [this](const TutorialStepCompletedGameEvent&) { UpdateRankAndTutorialState(); });
    ListenToTaps();
    _disposables += Engine::OnFrame(FramePhase::Update, [this] { Tick(Time::DeltaTime()); });

    // The events above report later changes only, so the state already reached is read once here.
    UpdateRankAndTutorialState();
    if (const auto sites = Systems::Find<AssemblySiteSystem>()) AssignViews(sites->CurrentAssemblySite().Get());
}

// The input may come after the tooltips, with the company.
void LocomotionTooltips::ListenToTaps() {
    const Ref<InputSystem> input = Systems::Find<InputSystem>();
    // The flag is set only after a successful subscription, so a call made without an input system
    // leaves the next one free to try again, and a repeated call does not handle each tap twice.
    if (!input || _listensToTaps) return;
    _disposables += input->Select.Subscribe([this] { SelectHandler(); });
    _listensToTaps = true;
}

bool LocomotionTooltips::IsRankConditionMet() {
    const Ref<AssemblyCompany> company = CurrentCompany();
    const TutorialSettings& settings = TutorialSettings::Get();
    // Both ends count: with the default span of 3 to 6, ranks 3 and 6 pass, 2 and 7 do not.
    return company && settings.locomotionTooltipMinRank <= company->PrestigeLevel() &&
           company->PrestigeLevel() <= settings.locomotionTooltipMaxRank;
}

// Whether the scenario of the rank that teaches it has come as far as that lesson.
template <class Scenario>
bool LocomotionTooltips::IsTutorialStepReached(int lessonRank, const char* stepId) {
    if (const Ref<AssemblyCompany> company = CurrentCompany()) {
        // Rank alone settles it on either side of the lesson: with lessonRank 3, rank 4 has passed
        // it and rank 2 has not come to it. The scenario is consulted at rank 3 itself.
        if (company->PrestigeLevel() > lessonRank) return true;
        if (company->PrestigeLevel() < lessonRank) return false;
    }
    const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
    if (!tutorial || !tutorial->IsTutorialInitialized()) return false;
    if (TutorialSettings::Get().ForceDisableTutorials()) return true;
    for (const Ref<ATutorialScenario>& scenario : tutorial->Scenarios()) {
        if (!dynamic_cast<Scenario*>(scenario.Get())) continue;
        if (scenario->IsCompleted()) return true;
        const auto& steps = scenario->ScenarioSteps();
        const auto step = std::ranges::find(steps, std::string_view(stepId), &AScenarioStep::Id);
        // Being on the step is enough, it need not be finished: for a step at position 4, index 4
        // gives true and index 3 false. An id that is not among the steps gives false.
        return step != steps.end() && scenario->CurrentStepIndex() >= std::distance(steps.begin(), step);
    }
    return false;
}

// The third rank's lesson teaches the bar and then the vault; each badge waits for its own part of it.
void LocomotionTooltips::UpdateRankAndTutorialState() {
    const bool rankMet = IsRankConditionMet();
    // This method only ever turns a badge on; one already granted is not tested again.
    if (!CanShowCraneBadge)
        CanShowCraneBadge =
            rankMet && IsTutorialStepReached<ScenarioThirdPrestige>(3, ScenarioThirdPrestige::CraneUpgradeStepId);
    if (!CanShowTrainBadge)
        CanShowTrainBadge =
            rankMet && IsTutorialStepReached<ScenarioThirdPrestige>(3, ScenarioThirdPrestige::TrainUpgradeStepId);
}

void LocomotionTooltips::AssignViews(const AssemblySite* site) {
    // Cleared first, so that an early return leaves no view of the previous site behind. Tick does
    // nothing until both are found again.
    _currentCraneView = _currentTrainView = nullptr;
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    if (!site || !sites || !sites->AssemblyCompanyParent()) return;
    for (const auto& mediator :
         sites->AssemblyCompanyParent()->GetComponentsInChildren<AssemblyElementMediator>(true)) {
        const AssemblyElementId id = mediator->AssemblyId();
        // The search covers the whole company, so elements of other sites are passed over by
        // factory index. Of those left, the first crane and the first train with a tooltips view
        // are taken.
        if (id.factoryIndex != site->ManageableID().factoryIndex || !mediator->UpgradeTooltipsView()) continue;
        if (id.assemblyType == AssemblyType::Crane && !_currentCraneView)
            _currentCraneView = mediator->UpgradeTooltipsView();
        if (id.assemblyType == AssemblyType::Train && !_currentTrainView)
            _currentTrainView = mediator->UpgradeTooltipsView();
    }
}

void LocomotionTooltips::Tick(float seconds) {
    if (!_currentTrainView || !_currentCraneView) return;
    // A timer stands still while its own tooltip is shown, so the wait measures time without it.
    if (!IsShown(_currentTrainView)) _trainTooltipTimer -= seconds;
    if (!IsShown(_currentCraneView)) _craneTooltipTimer -= seconds;
    // One permission at a time, the bar's first; a permission stands until a tap withdraws the tooltip it showed.
    if (_trainTooltipTimer < 0 && !CanShowTrainTooltip && !CanShowCraneTooltip && !IsShown(_currentTrainView) &&
        !IsShown(_currentCraneView))
        CanShowTrainTooltip = CanShowTrainBadge;
    // Tested after the train, so a permission granted a few lines above already blocks the crane
    // in the same tick. If the train's badge is still off, its flag stays false and the crane can
    // have its turn.
    if (_craneTooltipTimer < 0 && !CanShowTrainTooltip && !CanShowCraneTooltip && !IsShown(_currentTrainView))
        CanShowCraneTooltip = CanShowCraneBadge;
}

// A tap counts only against a tooltip that is shown at that moment; with neither shown, timers and
// permissions stay as they are.
void LocomotionTooltips::SelectHandler() {
    if (IsShown(_currentTrainView)) {
        _trainTooltipTimer = SecondsAfterTap;
        CanShowTrainTooltip = false;
    }
    if (IsShown(_currentCraneView)) {
        CanShowCraneTooltip = false;
        _craneTooltipTimer = SecondsAfterTap;
        // Keeps two taps in close succession from adding up to a long silence. If the train was
        // tapped away 40 seconds ago, its timer is near 200; tapping the crane away now sets both
        // to 120. With the train's timer at 90, it stays at 90 and the crane waits 240.
        if (_trainTooltipTimer > SecondsAfterBothTapped)
            _trainTooltipTimer = _craneTooltipTimer = SecondsAfterBothTapped;
    }
}
