/*
 * Ties one assembly line to its view. SetMediatorData drops the old bindings, checks the rank,
 * hands over the fixed looks and then subscribes to the line, whose changes flow straight into the
 * view's setters. Values that move continuously are polled in Update instead. Unlocking and the
 * cash particles run through the inherited base, which reaches this view through the small
 * overrides at the end.
 */
#include "world/sibling/MarrokViewMediator.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/CurrencyEvents.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyTrain.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "world/biome/ProductionTypeVisualSettings.h"
#include "world/shop/FieldMarkers.h"
#include "world/sibling/HarvesterView.h"
#include "world/sibling/MarrokView.h"

namespace MarrokScripts::View {

void MarrokViewMediator::SetMediatorData() {
    Unbind();
    const MarrokLineData& data = *_data.As<MarrokLineData>();
    const int rank = data.Company->PrestigeLevel();
    // A line that needs prestige 3 ends here for a company at level 2: the view gets neither icon
    // nor id, and nothing is subscribed.
    if (rank < data.Line->UnlockPrestige) return;

    _view = _typedView.As<MarrokView>();
    _line = data.Line;
    BindElement(*_line);
    _view->SetAssemblyId(_line->ManageableID());
    _view->SetIcon(data.Icon);
    const auto* visuals =
        GameSettings::GetSetting<ProductionTypeVisualSettings>()->GetVisuals<MarrokProductionTypeVisuals>(
            _line->ProductionTypeUniqueId);
    if (visuals) {
        // Harvester and plants are optional in the visuals, so either setter may receive null.
        _view->SetVehicle(visuals->harvester ? visuals->harvester->GetComponent<HarvesterView>() : nullptr);
        _view->SetPlant(visuals->plantsVisuals ? visuals->plantsVisuals.Get() : nullptr, data.AllowBatching);
        _view->SetVariant(visuals->rightVariant);
    } else {
        // Without visuals none of the three setters above runs, so the end of the setup is
        // reported from here.
        _view->SetupFinishedCallback();
    }
    _view->SetRank(rank, _line->UnlockPrestige);
    BindUnlocking();
    BindProduction();
}

void MarrokViewMediator::BindProduction() {
    AssemblyLine& line = *_line;
    // The handlers capture this and use _view, so _view must be set before the first subscription,
    // and the subscriptions belong in _bindings.
    _bindings += line.Level().Subscribe([this](int level) { _view->SetLevel(level); });
    _bindings += line.AssemblySpeed.Subscribe([this](float speed) { _view->SetProductionSpeed(speed); });
    _bindings += line.ProductionOngoing.Subscribe([this](bool ongoing) { _view->SetProductionOngoing(ongoing); });
    _bindings +=
        line.UnitSold.Subscribe([this](BigValue value, bool isCritical) { _view->SellUnit(value, isCritical); });
    _bindings += line.AssemblyLineVault.Subscribe([this](BigValue takings) { _view->SetVault(takings); });
    _bindings += line.SetCashParticleToTrain.Subscribe([this] { SendCashParticlesToTrain(); });
}

// Every frame: the countdown, which the view writes only when its text changes, and the podium's progress.
void MarrokViewMediator::Update() {
    if (!_line) return;
    if (_line->Unlocked()) _view->SetProductionProgress(_line->ProductionTimeLeft());
    // Only the first unit drives the podium, however many the line has.
    if (_view->IsOnShow()) _view->SetAssemblyProgress(_line->AssemblyUnits().front());
}

IUnlockableView& MarrokViewMediator::UnlockableView() { return *_view; }
void MarrokViewMediator::ShowLevel(int level) { _view->SetLevel(level); }
Vector3 MarrokViewMediator::CashParticlePosition() const { return _view->CashParticlePosition(); }

void MarrokViewMediator::OnTap() { _line->ManuallyActivateLine(); }

void MarrokViewMediator::OnReset() {
    _view->Reset();
    _view->SetSoftUnlockCost(_line->GetUnlockCostSoft());
    LockStatusChangedHandler();
}

}  // namespace MarrokScripts::View
