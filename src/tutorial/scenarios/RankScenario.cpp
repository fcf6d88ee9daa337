/*
 * Gives the rank scenarios their step makers and their common setup and teardown. Flows are built
 * first and played later: the makers wrap functions into steps, and Add queues them in the order
 * given. What TutorialInit and LockInterface hold back, Dispose gives back, so a scenario that
 * overrides either must call the one here too.
 */
#include "tutorial/scenarios/RankScenario.h"

#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/async/Cancellation.h"
#include "flow/GameFlowSystem.h"
#include "rewards/airdrop/AirdropSystem.h"
#include "rewards/objectives/Objective.h"
#include "store/StoreItemSettings.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/steps/BasicSteps.h"
#include "ui/registered/RegisteredElementsSystem.h"
#include "windows/rateus/RateUsSystem.h"

void RankScenario::TutorialInit() {
    Systems::Get<RateUsSystem>()->TutorialLocking = true;
    Systems::Get<TutorialSystem>()->RankUnlockedElements.clear();
    Systems::Get<TutorialSystem>()->DisableHUDInit = true;
    TutorialClub::AllowGestures(TutorialClub::UsualGestures);
}

// Systems are looked up with Find and checked, as some may be gone by the time the scenario ends.
// Unlocking the elements undoes LockInterface, and does so for a scenario that never called it as
// well.
void RankScenario::Dispose() {
    ATutorialScenario::Dispose();
    _cd.Clear();
    if (const auto rateUs = Systems::Find<RateUsSystem>()) rateUs->TutorialLocking = false;
    if (const auto registry = Systems::Find<RegisteredElementsSystem>()) registry->UnlockAllRegistered();
    if (const auto tutorial = Systems::Find<TutorialSystem>()) {
        tutorial->RankUnlockedElements.clear();
        tutorial->DisableHUDInit = false;
    }
    TutorialClub::AllowGestures(KeyFunction::All);
}

void RankScenario::LockInterface() {
    Systems::Get<RegisteredElementsSystem>()->LockAllRegistered(RegisteredElementState::NonVisible);
}

void RankScenario::AllowGoldForResearch(bool allowed) {
    if (!Systems::ApplicationIsQuitting()) StoreItemSettings::Main().AllowExchangeGoldForResearch = allowed;
}

void RankScenario::AllowDrones(bool allowed) {
    if (const auto drones = Systems::Find<AirdropSystem>()) drones->SetAirdropMayLaunch(allowed);
}

// The drones are grounded at once, by the call itself; the caller keeps the subscription for as
// long as they must stay down.
Subscription RankScenario::GroundDrones() {
    AllowDrones(false);
    return Subscription([] {
        if (!Systems::ApplicationIsQuitting()) AllowDrones(true);
    });
}

void RankScenario::ReopenHud() {
    TutorialWindows::CloseAll(true);
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
    if (flow && sites && sites->CurrentAssemblyCompany()) flow->ShowGameplayGUI();
}

// Throws rather than returns, so the rest of the calling task does not run and the step does not
// end as if it had been played.
void RankScenario::EndIfTheClubIsGoing() {
    if (Systems::Get<GameFlowSystem>()->CurrentGameState() != GameStateEnum::READY)
        throw OperationCanceled("The club of the lesson is going");
}

// The action runs when the step is played, not while the flow is built; its task is complete as
// soon as the action returns.
RankScenario::Step RankScenario::Do(std::function<void()> action) {
    return Await([action = std::move(action)] {
        action();
        return Task<>::Completed();
    });
}

RankScenario::Step RankScenario::Await(std::function<Task<>()> task) {
    return Make<ScenarioStepGeneric>(std::move(task));
}

RankScenario::Step RankScenario::Until(Condition condition) {
    return Await([condition = std::move(condition)] { return WaitUntil(condition); });
}

// The condition is handed on as a function, not as its value at build time, so it can depend on
// what earlier steps did. The id goes to the guard, not to the step inside it.
RankScenario::Step RankScenario::If(Condition condition, Step step, std::string id) {
    Step guarded = Make<PlayStepIf>(std::move(step), std::move(condition));
    guarded->Id = std::move(id);
    return guarded;
}

RankScenario::Step RankScenario::Release(ElementIds ids) {
    return Do([ids = std::move(ids)] { TutorialElements::Release(ids); });
}

// The scenario's enum is read now, so the step does not hold on to this object.
RankScenario::Step RankScenario::Report(std::string stepId, TutorialStepState state) const {
    return Do([stepId = std::move(stepId), scenario = ScenarioEnum(), state] {
        AScenarioStep::TrySendStepEvent(stepId, scenario, state);
    });
}

RankScenario::Condition RankScenario::NotCompleted(std::shared_ptr<Objective> objective) {
    return [objective = std::move(objective)] { return !objective->IsCompleted(); };
}

// Differs from NotCompleted in what it asks: an objective may be completed with its reward still
// to be claimed.
RankScenario::Condition RankScenario::NotClaimed(std::shared_ptr<Objective> objective) {
    return [objective = std::move(objective)] { return !objective->IsSettled(); };
}

RegisteredElementId RankScenario::ButtonOf(const std::shared_ptr<Objective>& objective) {
    return {RegisteredElementType::ObjectiveButton, objective->ObjectiveId};
}

void RankScenario::Add(const Steps& steps) {
    for (const Step& step : steps) AddStep(step);
}

// The two reports are steps of their own without a condition, so both are sent even if each step
// between them is skipped.
void RankScenario::AddReported(const std::string& stepId, const Steps& steps) {
    AddStep(Report(stepId, TutorialStepState::Started));
    Add(steps);
    AddStep(Report(stepId, TutorialStepState::Completed));
}
