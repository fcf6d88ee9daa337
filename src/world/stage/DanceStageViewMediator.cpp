/*
 * Ties a stage view to its assembly line. SetMediatorData prepares the view and then binds it,
 * after which the line's level, speed, sales and takings reach the view through subscriptions
 * gathered in _bindings, while Update pushes the dance's progress each frame. Taps go the other
 * way, to the line. RefreshAffordability compares the price with the player's cash and tells the
 * sign whether it can be bought and how long that may take.
 */
#include "world/stage/DanceStageViewMediator.h"

#include <algorithm>

#include "economy/boosters/Booster.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/inventory/CurrencyEvents.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/rx/Observable.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "store/StoreEvents.h"
#include "store/StoreItemSettings.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/stage/DanceStageView.h"

namespace {

// Beyond that a day more or less tells the player nothing.
constexpr double MostSecondsToWait = 99 * 3600.0;

}  // namespace

void DanceStageViewMediator::SetMediatorData() {
    // Comes before the rank check, so that an earlier binding is let go even when the new line is
    // still beyond the company's rank and nothing is bound in its place.
    Unbind();
    const DanceStageData& data = *_data.As<DanceStageData>();
    const int rank = data.Company->PrestigeLevel();
    if (rank < data.Line->UnlockPrestige) return;

    _stage = _typedView.As<DanceStageView>();
    _line = data.Line;
    BindElement(*_line);
    _stage->SetTableNumberIcon(data.TableNumberIcon);
    _stage->Initialize(data.RightVariant, data.Look);
    // Has to precede BindProduction: without a dancer the view skips RefreshDancer, and the state
    // of the dance would not reach the figure until the next change.
    _stage->InitDancer();
    _stage->SetRank(rank, _line->UnlockPrestige);
    BindBoosters();
    BindUnlocking();
    BindProduction();
}

void DanceStageViewMediator::BindProduction() {
    AssemblyLine& line = *_line;
    _bindings += line.Level().Subscribe([this](int level) { _stage->SetLevel(level); });
    _bindings += line.AssemblySpeed.Subscribe([this](float speed) { _stage->SetProductionSpeed(speed); });
    _bindings += line.ProductionOngoing.Subscribe([this](bool ongoing) { _stage->SetProductionOngoing(ongoing); });
    // The time left is asked for at intervals, and only of an unlocked line.
    _bindings += Observables::Interval(1).Subscribe([this] {
        if (_line && _line->Unlocked()) _stage->SetProductionProgress(_line->ProductionTimeLeft());
    });
    _bindings += line.ManualCycleStarted.Subscribe([] { Systems::Get<BrintAudioSystem>()->Play("harvest_manually"); });

    _bindings +=
        line.UnitSold.Subscribe([this](BigValue value, bool isCritical) { _stage->SellUnit(value, isCritical); });
    _bindings += line.AssemblyLineVault.Subscribe([this](BigValue takings) {
        const BigValue tray = _data->Site->GetAssemblyTrain().Capacity.Value();
        // Takings beyond one tray count as a full one: 500 with a tray of 200 is taken as 200 of
        // 200. A capacity of zero gives 0 instead of a division by zero.
        _stage->SetVault(takings, tray > 0 ? BigValue::Percentage(BigValue::Min(takings, tray), tray) : 0);
    });
    _bindings += line.SetCashParticleToTrain.Subscribe([this] { SendCashParticlesToTrain(); });
}

void DanceStageViewMediator::BindBoosters() {
    if (const Ref<Booster> booster = _line->GetBooster()) {
        // Changed carries no value, so the state is read from the booster here for the start and
        // again at each change.
        _stage->SetLineBooster(booster->IsActive());
        _bindings += booster->Changed.Subscribe([this, booster] { _stage->SetLineBooster(booster->IsActive()); });
    }
    HandleGlobalBoostVisualEffects();
    _bindings += _data->Company->GetBooster().Changed.Subscribe([this] { HandleGlobalBoostVisualEffects(); });
    _bindings +=
        EventsManager::AddListener<SubscriptionBoughtOrRenewedGameEvent>([this] { HandleGlobalBoostVisualEffects(); });
}

void DanceStageViewMediator::HandleGlobalBoostVisualEffects() {
    const StoreItemSettings* store = _data->Company->Settings()->StoreItemsSettings.Get();
    // Either source is enough, so the effect stays on when a booster ends while a subscription is
    // still active. Settings without a store count as no subscription.
    _stage->SetGlobalBooster((store && store->IsAnySubscriptionActive()) || _data->Company->GetBooster().IsActive());
}

void DanceStageViewMediator::Update() {
    // The stages of the club out of sight would ignore it: they spare the walk to the line and its logic.
    if (_line && _stage->IsOnShow()) _stage->SetAssemblyProgress(_line->AssemblyUnits().front());
}

void DanceStageViewMediator::RefreshAffordability() {
    if (!_line) return;
    // The cash changes with every trayful, and only the one stage on sale needs its price, let alone the takings.
    const bool forSale = _line->GetStatus() == LockStatus::UnlockPossible;
    // With a price of 1000 and 400 in cash, 600 are missing; at an income of 2 a second the wait
    // is 300 seconds. A stage not for sale has nothing missing, so it gets no wait, and forSale
    // keeps its sign dark.
    const BigValue missing = forSale ? _line->GetUnlockCostSoft() - _data->SoftCurrency.Value() : BigValue();
    _stage->SetIsPlayerEnableToUnlockSoft(forSale && !(missing > BigValue()));
    // A price far out of reach says when the takings will have paid it.
    std::optional<TimeSpan> wait;
    if (missing > BigValue()) {
        const BigValue income = _data->Company ? _data->Company->GetIncomePerSecond() : BigValue();
        if (income > BigValue())
            wait = TimeSpan::FromSeconds(std::min(missing.mainValue / income.mainValue, MostSecondsToWait));
    }
    _stage->SetUnlockWait(wait);
}

IUnlockableView& DanceStageViewMediator::UnlockableView() { return *_stage; }
void DanceStageViewMediator::ShowLevel(int level) { _stage->SetLevel(level); }
Vector3 DanceStageViewMediator::CashParticlePosition() const { return _stage->CashParticlePosition(); }

void DanceStageViewMediator::OnTap() {
    // Looks at the dance before the line is activated; afterwards, a dance this very tap had
    // started would be taken for one already on.
    if (!_line->IsAutomated() && _line->ProductionOngoing.Value()) _stage->AnswerTapDuringDance();
    _line->ManuallyActivateLine();
}

void DanceStageViewMediator::OnReset() {
    _stage->Reset();
    _stage->SetSoftUnlockCost(_line->GetUnlockCostSoft());
    // The event does not say which club was reset, so this stage may well be standing still.
    LockStatusChangedHandler();
}
