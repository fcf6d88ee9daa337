/*
 * Listens for loaded companies and, for an event company, hooks one shared send to claims,
 * completions, rank-ups and each of its assembly lines. The send passes through the checks in
 * TrySendCurrentScore, then hands the trophy count and a ScoreCategory to NetworkSystem without
 * waiting for the answer. The hooks live in _companyDisposables, which each load empties before it
 * fills them again.
 */
#include "backend/game/ScoreSystem.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "events/company/TimedEventCompanySystem.h"
#include "flow/GameFlowEvents.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "rewards/objectives/Objective.h"

DESCRIBE(ScoreSystem) { type.Base<GameSystem>(); }

namespace {

// Event ranks count from 1; the first posts nothing.
constexpr int FirstRankThatPosts = 2;

}  // namespace

ScoreSystem::ScoreCategory::ScoreCategory(const AssemblyCompany& company)
    : _identifier(company.Name()),
      _lastSent(company.IsEvent() ? PrefsKeysEnum::LastSentScoreEvent : PrefsKeysEnum::LastSentScore),
      _lastConfirmed(company.IsEvent() ? PrefsKeysEnum::LastConfirmedScoreEvent : PrefsKeysEnum::LastConfirmedScore) {
    // The event id stays 0 for a main company, and for an event company when no event system is
    // found.
    if (company.IsEvent())
        if (const Ref<TimedEventCompanySystem> events = Systems::Find<TimedEventCompanySystem>())
            _eventId = events->LastLaunchedEventId();
}

void ScoreSystem::AwakeSystem() {
    // The network front answers the events' standings from then on.
    Systems::Get<NetworkSystem>();
    _loaded = EventsManager::AddListener<GameplayLoadedGameEvent>(
        [this](const GameplayLoadedGameEvent& event) { CompanyLoadedHandler(event); });
}

void ScoreSystem::RemoveSystem() {
    _loaded = {};
    _companyDisposables.Clear();
}

float ScoreSystem::CalculateScore(const AssemblyCompany& company) {
    return static_cast<float>(company.Trophies.Value());
}

void ScoreSystem::CompanyLoadedHandler(const GameplayLoadedGameEvent& event) {
    // Dropped before the check below, so that a main company leaves no hooks behind and a reload
    // doesn't send twice for one event.
    _companyDisposables.Clear();
    if (!event.Company || !event.Company->IsEvent()) return;
    // What the last load left unconfirmed was sent again as this load began.
    _currentCompany = event.Company;

    const auto send = [this] { TrySendCurrentScore(); };
    EventsManager::AddListener<ObjectiveRewardClaimedGameEvent>(send, _companyDisposables);
    EventsManager::AddListener<Objective::CompleteGameEvent>(send, _companyDisposables);
    EventsManager::AddListener<PrestigeIncreasedGameEvent>(send, _companyDisposables);
    for (const auto& site : _currentCompany->AssemblySites()) {
        for (AssemblyLine* line : site->SortedAssemblyLines()) {
            // The handler may run long after this loop, so it tests the reference before it asks
            // for the status. Of the status changes only the one to Unlocked sends.
            const Ref<AssemblyLine> watched(line);
            _companyDisposables += line->AssemblyLineLockStatusChanged.Subscribe([this, watched] {
                if (watched && watched->GetStatus() == LockStatus::Unlocked) TrySendCurrentScore();
            });
        }
    }
}

void ScoreSystem::TrySendCurrentScore() {
    const Ref<AssemblyCompany> current = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
    // The company in play decides, not the one remembered: at prestige level 1 an event company
    // stops here, at level 2 it posts.
    if (!current || !current->IsEvent() || current->PrestigeLevel() < FirstRankThatPosts || !_currentCompany) return;
    Systems::Get<NetworkSystem>()->SendScoreAsync(CalculateScore(*_currentCompany), ScoreCategory(*current)).Forget();
}
