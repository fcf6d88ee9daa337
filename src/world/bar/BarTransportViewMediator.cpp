/*
 * Connects a site's trains to the bar's waiters. SetMediatorData dresses the bar and binds the
 * main train as waiter 0; UpdateTrains then adds or dismisses bonus waiters as the number in use
 * changes. Waiter n, from 1 up, belongs to bonus train n - 1 and to the bindings at the same place
 * in `_bonusWaiters`, so that list must grow and shrink at its end only.
 */
#include "world/bar/BarTransportViewMediator.h"

#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/LurvanTrainStateMachine.h"
#include "engine/app/Screen.h"
#include "framework/systems/Systems.h"
#include "ui/screen/ScreenAreaSystem.h"
#include "world/bar/BarTransportView.h"
#include "world/train/TrainCartView.h"

float BarTransportViewMediator::FramingHeight() const {
    return Systems::Get<ScreenAreaSystem>()->GetPointBetweenPivots(PivotPlacement::TrainOverview,
                                                                   PivotPlacement::TopHud, 0.5f) /
           Screen::Size().y;
}

void BarTransportViewMediator::SetMediatorData() {
    // Set before the base class runs, since UpdateTrains and HandOverWaiter need it.
    _bar = _typedView.As<BarTransportView>();
    _bar->SetBuildingVisuals(BiomeOf(*_data->Site));
    AssemblyTrainMediator::SetMediatorData();
    HandOverWaiter(0, Train());

    const auto showPile = [this] { _bar->SetMoneyProgress(_data->Site->GetAssemblyCrane().WarehouseCargo.Value()); };
    // The pile's share depends on both the stored cargo and the tray's capacity, so a change of
    // either redraws it.
    _bindings += _data->Site->GetAssemblyCrane().WarehouseCargo.Subscribe(showPile);
    _bindings += Train().Capacity.Subscribe(showPile);
}

void BarTransportViewMediator::Unbind() {
    AssemblyTrainMediator::Unbind();
    DismissWaitersFrom(0);
}

void BarTransportViewMediator::UpdateTrains() {
    const auto& bonusTrains = _data->Site->GetBonusAssemblyTrains();
    // The main waiter is always there: 0 cars still give 1 waiter, and 5 cars with 2 bonus trains
    // give 3.
    const int waiters = Math::Clamp(Train().NumCars.Value(), 1, static_cast<int>(bonusTrains.size()) + 1);
    DismissWaitersFrom(waiters);
    // Starts after the waiters already bound: with one bonus waiter and a target of 3, only index
    // 2 is added.
    for (int trainIdx = static_cast<int>(_bonusWaiters.size()) + 1; trainIdx < waiters; ++trainIdx) {
        AssemblyTrain& train = *bonusTrains[trainIdx - 1];
        // Held by pointer, so that a group keeps its address when the vector grows.
        BindTrain(trainIdx, train, *_bonusWaiters.emplace_back(std::make_unique<DisposableGroup>()));
        HandOverWaiter(trainIdx, train);
    }
}

void BarTransportViewMediator::DismissWaitersFrom(int trainIdx) {
    // Runs from the last waiter down, so that each pop_back removes the bindings of the index just
    // reset. Index 0 has no entry in the list and is only reset.
    for (int last = static_cast<int>(_bonusWaiters.size()); last >= trainIdx; --last) {
        if (_bar) _bar->ResetLocomotivePrefab(last);
        if (last > 0) _bonusWaiters.pop_back();
    }
}

// From here on the train's state machine animates the figure.
void BarTransportViewMediator::HandOverWaiter(int trainIdx, AssemblyTrain& train) {
    auto* machine = dynamic_cast<LurvanTrainStateMachine*>(train.GetStateMachine());
    const Ref<TrainCartView> waiter = _bar->TryGetTrain(trainIdx);
    if (machine && waiter) machine->SetTrainView(waiter->GetComponent<IWaiterView>());
}
