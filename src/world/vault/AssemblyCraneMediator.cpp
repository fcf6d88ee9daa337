/*
 * Carries the values of a site's cranes into their view, and taps and selections back to the model
 * and its window. SetMediatorData clears the old bindings, tells the view how many workers there
 * can be, and then subscribes to the shared values and to those of each worker. Progress goes
 * through ClubSight, while the other values are forwarded whether or not the club is in sight.
 * Shipped cargo arrives as a game event instead of a property.
 */
#include "world/vault/AssemblyCraneMediator.h"

#include "economy/site/AssemblySite.h"
#include "framework/events/EventsManager.h"
#include "windows/production/ProductionWindows.h"
#include "world/region/ClubSight.h"
#include "world/vault/IAssemblyCraneView.h"

AssemblyCrane& AssemblyCraneMediator::Crane() const { return _data->Site->GetAssemblyCrane(); }

void AssemblyCraneMediator::SetMediatorData() {
    Unbind();
    _craneView = _typedView.As<IAssemblyCraneView>();
    AssemblyCrane& crane = Crane();
    BindElement(crane);
    WatchForBottleneck(&AssemblySite::GetCraneOutputPerSecond);

    _sight = ClubSight::Of(_typedView->Node());
    // Must come before every other call to the view, as IAssemblyCraneView demands.
    _craneView->SetMaxWorkers(crane.GetMaxCranes());
    _bindings += crane.Level().Subscribe([this](int level) { _craneView->SetCraneLevel(level); });
    _bindings += crane.Cranes.Subscribe([this](int workers) { _craneView->SetWorkers(workers); });
    _bindings += crane.CapacityOfOne.Subscribe([this](BigValue capacity) { _craneView->SetCapacity(capacity); });
    _bindings += crane.WarehouseCargo.Subscribe([this](BigValue cargo) { _craneView->SetWarehouseValue(cargo); });
    // Binds every worker the model has a state for, not just those counted by Cranes, so a worker
    // added later is already connected.
    for (int index = 0; index < std::ssize(crane.CurrentState); ++index) BindWorker(index);
    _bindings += crane.LoadingTime.Subscribe([this](float time) { _craneView->SetLoadStageTime(time); });
    _bindings += crane.UnloadingTime.Subscribe([this](float time) { _craneView->SetUnloadStageTime(time); });
    _bindings += crane.MoveTime.Subscribe([this](float time) { _craneView->SetMoveStageTime(time); });

    _bindings += EventsManager::AddListener<CargoShippingGameEvent>([this](const CargoShippingGameEvent& event) {
        // The listener hears of shipments from other sites too, so only this site's are passed on.
        if (event.Site == _data->Site) _craneView->ShipCargo(event.Cargo, event.Multiplier);
    });
}

// Cargo, direction, state and progress are parallel lists in the model, and one index picks the
// same worker in each. Progress is bound last, because a view such as VaultAnimation reads it
// against the state and direction it has already been given.
void AssemblyCraneMediator::BindWorker(int index) {
    AssemblyCrane& crane = Crane();
    _bindings +=
        crane.CurrentCargo[index].Subscribe([this, index](BigValue cargo) { _craneView->SetCargo(index, cargo); });
    _bindings += crane.CurrentDirection[index].Subscribe(
        [this, index](CraneDirection direction) { _craneView->SetDirection(direction, index); });
    _bindings +=
        crane.CurrentState[index].Subscribe([this, index](CraneStatus state) { _craneView->SetState(state, index); });
    _bindings += ClubSight::WhileInSight(_sight.Get(), [this, index] {
        // Asks for the crane again at each call, so no reference to it is kept in the callback.
        return Crane().Progress[index].Subscribe([this, index] { PlaceWorker(index); });
    });
}

void AssemblyCraneMediator::PlaceWorker(int index) {
    _craneView->SetStateProgress(Crane().Progress[index].Value(), index);
}

void AssemblyCraneMediator::OnTap() { Crane().ManuallyActivateCrane(); }

void AssemblyCraneMediator::OnSelect() {
    // A tap that comes while a window is still sliding in is dropped, not queued.
    if (ProductionWindows::IsAnySlidingIn()) return;
    ProductionWindows::OpenCraneWindow(
        *_data->Site, {_typedView->SelectButtonTransform(), _craneView->ZoomCameraOffset(), {0.5f, FramingHeight()}});
}

void AssemblyCraneMediator::OnReset() {
    _craneView->Reset();
    // The level may have been reported before the reset, or not have changed at all.
    _craneView->SetCraneLevel(Crane().Level().Value());
}
