/*
 * Runs a site's cranes through idling, moving, loading and unloading, and through the ship's round
 * trip when it is full. UpdateTick gives each crane the tick's time; Update spends it in the
 * present state, and CountDown, Complete and ChangeState lead on to the next with what is left.
 * Two queues, one per direction, keep the cranes in order, and loading and unloading have one
 * place each, held by one crane at a time. Start has to come before the first tick.
 */
#include "economy/transport/CraneStateMachine.h"

#include <algorithm>

#include "economy/site/AssemblySite.h"
#include "economy/stats/PlayerStats.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"

namespace {

// Bounds a tick in which states keep passing the time on; what is left then is dropped.
constexpr int MaxUpdatesPerTick = 99;
// In seconds; even an empty transfer takes this long.
constexpr float ShortestTransfer = 0.5f;
// How far into the loading the cargo leaves the warehouse.
constexpr float PickupProgress = 0.01f;
// A crane that is too close to the one ahead waits this long; one that is closer by this much backs off.
constexpr float PauseSeconds = 0.2f;
constexpr float BackOffMargin = 0.05f;

}  // namespace

DESCRIBE(CraneStateMachine) {
    type.Base<Object>()
        .Field("MaxCranes", &CraneStateMachine::MaxCranes)
        .Field("UseShipping", &CraneStateMachine::UseShipping)
        .Field("MinDistanceBetweenCranes", &CraneStateMachine::MinDistanceBetweenCranes)
        .Field("_startState", &CraneStateMachine::_startState);
}

void CraneStateMachine::Start(AssemblyCrane& assembly) {
    _assembly = &assembly;
    _shippingProgress = assembly.CraneShippingProgress();
    _loadingCrane = _unloadingCrane = Nobody;
    _workers.clear();
    _workers.reserve(assembly.GetMaxCranes());
    for (std::vector<int>* queue : {&_queueToTrain, &_queueToShip}) {
        queue->clear();
        queue->reserve(assembly.GetMaxCranes());
    }
}

void CraneStateMachine::UpdateTick(float timeDelta) {
    for (int index = 0; index < std::ssize(_workers); ++index) {
        float time = timeDelta;
        for (int updates = 0; time > 0 && updates < MaxUpdatesPerTick; ++updates) time = Update(index, time);
    }
    // Last, so that a new crane starts to spend time with the next tick.
    ActivateMoreCranes();
}

void CraneStateMachine::ActivateMoreCranes() {
    // The number of workers is the next free index: with 2 at work and Cranes at 4, cranes 2 and 3
    // are added. Cranes must not exceed GetMaxCranes(), the size of the per-crane lists. Direction
    // and queue are set before ChangeState, since entering a move reads the direction.
    for (auto index = static_cast<int>(_workers.size()); index < _assembly->Cranes.Value(); ++index) {
        _workers.emplace_back();
        _queueToTrain.push_back(index);
        _assembly->CurrentDirection[index].SetValue(CraneDirection::TowardsTrain);
        ChangeState(_startState, index);
    }
}

void CraneStateMachine::ChangeState(CraneStatus status, int index) {
    if (index < 0 || index >= std::ssize(_workers)) return;
    Exit(index);
    // First, so that a change made while the crane's listeners hear of this one is the last in both.
    _workers[index].status = status;
    _assembly->CurrentState[index].SetValue(status);
    Enter(index);
}

// Only the first crane in the queue can start, and only from idling. The warehouse is not checked
// here.
bool CraneStateMachine::TryStartLoading() {
    if (_queueToTrain.empty() || StatusOf(_queueToTrain.front()) != CraneStatus::Davo) return false;
    ChangeState(CraneStatus::Loading, _queueToTrain.front());
    return true;
}

// Running transfers start again from progress 0 at the new rate. cargoMoved is kept, so cargo that
// has already moved does not move twice.
void CraneStateMachine::OnRateChanged() {
    for (int index = 0; index < std::ssize(_workers); ++index)
        if (StatusOf(index) == CraneStatus::Loading || StatusOf(index) == CraneStatus::Unloading)
            StartTransferTimer(index);
}

// A crane that has loaded or unloaded frees its place and joins the other queue.
void CraneStateMachine::Exit(int index) {
    const bool loaded = StatusOf(index) == CraneStatus::Loading;
    if (!loaded && StatusOf(index) != CraneStatus::Unloading) return;
    if (int& place = loaded ? _loadingCrane : _unloadingCrane; place == index) place = Nobody;
    // QueueOf goes by the direction, so the crane must leave the old queue before the direction
    // turns and join the new one after. This keeps it in exactly one queue, the one that matches
    // its direction.
    std::erase(QueueOf(index), index);
    _assembly->CurrentDirection[index].SetValue(loaded ? CraneDirection::TowardsShip : CraneDirection::TowardsTrain);
    QueueOf(index).push_back(index);
}

void CraneStateMachine::Enter(int index) {
    // Clears everything but the status, including cargoMoved, so that the new state can move cargo
    // again.
    _workers[index] = {.status = _workers[index].status};
    switch (StatusOf(index)) {
        case CraneStatus::Davo: break;
        case CraneStatus::Moving: EnterMoving(index); break;
        case CraneStatus::Loading:
        case CraneStatus::Unloading: StartTransferTimer(index); break;
        case CraneStatus::ShippingOut:
        // ShippingSpeed is the seconds of the round trip: 10 gives 5 out and 5 back.
        case CraneStatus::ShippingIn: StartTimer(index, _assembly->ShippingSpeed.Value() / 2); break;
    }
}

float CraneStateMachine::Update(int index, float time) {
    switch (StatusOf(index)) {
        case CraneStatus::Davo:
            if (IsLoadingDue()) ChangeState(CraneStatus::Loading, index);
            return 0;
        case CraneStatus::Moving: return UpdateMoving(index, time);
        case CraneStatus::Loading: return UpdateTransfer(index, time, _loadingCrane, PickupProgress);
        case CraneStatus::Unloading: return UpdateTransfer(index, time, _unloadingCrane, _shippingProgress);
        default: _assembly->Progress[index].SetValue(_workers[index].Progress()); return CountDown(index, time);
    }
}

void CraneStateMachine::StartTimer(int index, float seconds) {
    _workers[index].remainingTime = _workers[index].totalTime = seconds;
    _assembly->Progress[index].SetValue(0);
}

float CraneStateMachine::CountDown(int index, float time) {
    // A crane that backs off gains remaining time, up to the full move. Going forward with 0.1 s
    // left and 0.3 s to spend, it reaches -0.2, and 0.2 s go on to the next state.
    Worker& worker = _workers[index];
    worker.remainingTime =
        worker.forward ? worker.remainingTime - time : std::min(worker.remainingTime + time, worker.totalTime);
    if (worker.remainingTime > 0) return 0;
    const float overshoot = -std::exchange(worker.remainingTime, 0.0f);
    Complete(index);
    return overshoot;
}

void CraneStateMachine::Complete(int index) {
    ReactiveProperty<int>& containers = _assembly->ShipCurrentContainers;
    switch (StatusOf(index)) {
        case CraneStatus::Davo: break;
        case CraneStatus::Moving: return Arrive(index);
        // A long tick can end the transfer before its progress was seen past the cargo point, so
        // the cargo moves here at the latest. It must move before the status changes, as MoveCargo
        // goes by the status.
        case CraneStatus::Loading: MoveCargo(index); return ChangeState(CraneStatus::Moving, index);
        case CraneStatus::Unloading:
            MoveCargo(index);
            containers.SetValue(containers.Value() + 1);
            return ChangeState(CraneStatus::Moving, index);
        case CraneStatus::ShippingOut: containers.SetValue(0); return ChangeState(CraneStatus::ShippingIn, index);
        case CraneStatus::ShippingIn: return ChangeState(CraneStatus::Davo, index);
    }
}

bool CraneStateMachine::IsLoadingDue() const {
    const double warehouse = _assembly->WarehouseCargo.Value().mainValue;
    // With a CapacityOfOne of 100, a warehouse of 40 is due only while the main train is not
    // unloading; 100 is due in either case.
    return (warehouse > 1 && !IsTrainUnloading()) || warehouse >= _assembly->CapacityOfOne.Value().mainValue;
}

void CraneStateMachine::EnterMoving(int index) {
    const bool toShip = _assembly->CurrentDirection[index].Value() == CraneDirection::TowardsShip;
    const std::vector<float>& routes = _assembly->containerDistances;
    // On the way out this is the next free place; on the way back the container just unloaded is
    // already counted, hence one less. With 3 aboard a crane takes route 3, unloading makes it 4,
    // and it returns by route 3. The clamp covers an emptied ship and places past the last route;
    // there must be at least one route.
    const int place = _assembly->ShipCurrentContainers.Value() - (toShip ? 0 : 1);
    const float seconds = routes[std::clamp(place, 0, static_cast<int>(routes.size()) - 1)] / _assembly->Speed.Value();
    _workers[index].position = 0;
    StartTimer(index, seconds);
    _assembly->MoveTime.SetValue(seconds);
}

float CraneStateMachine::UpdateMoving(int index, float time) {
    Worker& worker = _workers[index];
    worker.pauseLeft = std::max(worker.pauseLeft - time, 0.0f);
    UpdateCranePos(index);
    // A pause, perhaps just set by UpdateCranePos, uses up the whole time given.
    return worker.pauseLeft > 0 ? 0 : CountDown(index, time);
}

void CraneStateMachine::UpdateCranePos(int index) {
    Worker& worker = _workers[index];
    worker.position = worker.Progress();
    worker.forward = true;
    _assembly->Progress[index].SetValue(worker.position);

    const std::vector<int>& queue = QueueOf(index);
    const auto own = std::ranges::find(queue, index);
    if (own == queue.begin()) return;
    // Measured in progress, not in distance, to the crane directly ahead. With a minimum of 0.2, a
    // gap of 0.12 makes this one back off, 0.17 makes it pause, and 0.25 lets it go on.
    const float gap = _workers[*std::prev(own)].position - worker.position;
    if (gap < MinDistanceBetweenCranes - BackOffMargin) {
        worker.forward = false;
    } else if (gap <= MinDistanceBetweenCranes) {
        worker.pauseLeft = PauseSeconds;
    }
}

void CraneStateMachine::Arrive(int index) {
    UpdateCranePos(index);
    // A crane that is not first stays in its move and tries again on later updates, so none
    // overtakes at the end.
    if (QueueOf(index).front() != index) return;
    const bool atShip = _assembly->CurrentDirection[index].Value() == CraneDirection::TowardsShip;
    ChangeState(atShip ? CraneStatus::Unloading : StateOnReturn(), index);
}

CraneStatus CraneStateMachine::StateOnReturn() const {
    if (!UseShipping) return CraneStatus::Davo;
    // The crane stays in its queue during the trip, so those arriving behind it have to wait.
    if (_assembly->ShipCurrentContainers.Value() >= _assembly->ShipContainerCapacity.Value())
        return CraneStatus::ShippingOut;
    const BigValue warehouse = _assembly->WarehouseCargo.Value();
    const bool nothingToLoad = !_assembly->GetActiveManager() || warehouse.mainValue <= 0;
    const bool moreIsComing = IsTrainUnloading() && warehouse < _assembly->CapacityOfOne.Value();
    return nothingToLoad || moreIsComing ? CraneStatus::Davo : CraneStatus::Loading;
}

void CraneStateMachine::StartTransferTimer(int index) {
    const bool loading = StatusOf(index) == CraneStatus::Loading;
    const BigValue amount = loading ? NextLoad(index) : _assembly->CurrentCargo[index].Value();
    // From two cranes on, each transfer takes twice as long: 100 at 50 per second takes 2 s for a
    // single crane and 4 s otherwise.
    const float craneFactor = _assembly->Cranes.Value() < 2 ? 1 : 2;
    const float seconds =
        std::max(BigValue::Percentage(amount, _assembly->CapacityPerSecond.Value()) * craneFactor, ShortestTransfer);
    StartTimer(index, seconds);
    (loading ? _assembly->LoadingTime : _assembly->UnloadingTime).SetValue(seconds);
}

float CraneStateMachine::UpdateTransfer(int index, float time, int& place, float cargoMovesAt) {
    if (place == Nobody) place = index;
    // The timer of a crane without the place stands still until the holder leaves.
    if (place != index) return 0;
    const float progress = _workers[index].Progress();
    _assembly->Progress[index].SetValue(progress);
    if (progress > cargoMovesAt) MoveCargo(index);
    return CountDown(index, time);
}

// With capacity 100 and 30 in hand, a warehouse of 50 gives 50 and one of 90 gives 70. The lower
// bound of 0 matters when the capacity has dropped below what is in hand.
BigValue CraneStateMachine::NextLoad(int index) const {
    const BigValue room = BigValue::Max(_assembly->CapacityOfOne.Value() - _assembly->CurrentCargo[index].Value(), 0);
    return BigValue::Min(room, _assembly->WarehouseCargo.Value());
}

// Once for each loading or unloading.
void CraneStateMachine::MoveCargo(int index) {
    if (std::exchange(_workers[index].cargoMoved, true)) return;
    ReactiveBigValue& cargo = _assembly->CurrentCargo[index];
    if (StatusOf(index) == CraneStatus::Loading) {
        // Worked out afresh, so cargo that came in since the timer started goes along. It has to
        // precede the change to the warehouse, which NextLoad reads.
        const BigValue load = NextLoad(index);
        _assembly->WarehouseCargo.SetValue(_assembly->WarehouseCargo.Value() - load);
        return cargo.SetValue(cargo.Value() + load);
    }
    // Copied before the cargo is emptied, as the statistics and the site still need the amount.
    const BigValue load = cargo.Value();
    cargo.SetValue(0);
    GameSettings::GetSetting<PlayerStats>()->UpdateValue(CollectedValueType::EarnSoftCurrencyFromId, load, true,
                                                         _assembly->IdText());
    _assembly->GetAssemblySite()->ShipCargo(load);
}

CraneStatus CraneStateMachine::StatusOf(int index) const { return _workers[index].status; }

std::vector<int>& CraneStateMachine::QueueOf(int index) {
    return _assembly->CurrentDirection[index].Value() == CraneDirection::TowardsShip ? _queueToShip : _queueToTrain;
}

bool CraneStateMachine::IsTrainUnloading() const {
    return _assembly->GetAssemblySite()->GetAssemblyTrain().CurrentStatus.Value() == TrainStatus::Unloading;
}
