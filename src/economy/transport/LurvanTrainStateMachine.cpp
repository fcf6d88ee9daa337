/*
 * Runs a waiter's round by giving each tick to the handler of the present status. Walking, idling
 * and turning use up the whole tick, while loading and unloading can pass time on. The waiter
 * alternates between Moving and Loading from stop to stop, goes through Turning if the tray fills
 * on the way out, and ends in the bar queue and Unloading. The queue state, kept beside the
 * status, tells whether TrainCurvePosition counts along the track or along the queue. The view is
 * optional, and nothing is read back from it.
 */
#include "economy/transport/LurvanTrainStateMachine.h"

#include <algorithm>

#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/LurvanTrainTrack.h"
#include "economy/transport/UnloadingQueue.h"
#include "engine/core/reflection/Describe.h"

namespace {

constexpr float QueueSpacing = 10;
// Goes only to the view, as a duration; the waiter does not wait for it and leaves the stage on
// the next tick.
constexpr float PickupSeconds = 0.5f;
// By this tick the view is there to be told that the waiter stands idle.
constexpr int IdlePoseTick = 3;

}  // namespace

DESCRIBE(LurvanTrainStateMachine) {
    type.Base<TrainStateMachine>()
        .Field("cashPickupOffset", &LurvanTrainStateMachine::cashPickupOffset)
        .Field("rotationSpeed", &LurvanTrainStateMachine::rotationSpeed)
        .Field("turnAroundTime", &LurvanTrainStateMachine::turnAroundTime)
        .Field("walkSpeedMoving", &LurvanTrainStateMachine::walkSpeedMoving)
        .Field("walkSpeedLoading", &LurvanTrainStateMachine::walkSpeedLoading)
        .Field("delayBetweenUnloading", &LurvanTrainStateMachine::delayBetweenUnloading);
}

std::unique_ptr<TrainTrack> LurvanTrainStateMachine::CreateTrack(const SiteLayout& layout) const {
    return std::make_unique<LurvanTrainTrack>(layout.lanes);
}

// A view may arrive in mid-trip, so the pose and speed that earlier calls had nobody to show are
// set here from the present state. With no line open the waiter stands idle.
void LurvanTrainStateMachine::SetTrainView(Ref<IWaiterView> view) {
    _trainView = std::move(view);
    const bool hasWork = Site().GetNumUnlockedLines() > 0;
    SetIdle(!hasWork || _queueState == QueueState::Waiting || _queueState == QueueState::Unloading);
    SetWalkSpeed(hasWork);
}

void LurvanTrainStateMachine::EnterState(TrainStatus status) {
    switch (status) {
        case TrainStatus::Davo: _idleTicks = 0; break;
        case TrainStatus::Moving: EnterMoving(); break;
        case TrainStatus::Loading: _served = false; break;
        case TrainStatus::Turning: EnterTurning(); break;
        case TrainStatus::Unloading:
            if (Train().NextPos.Value() != Warehouse) return ChangeTrainState(TrainStatus::Moving);
            ChangeQueueState(QueueState::Unloading);
            break;
    }
}

float LurvanTrainStateMachine::UpdateState(TrainStatus status, float time) {
    switch (status) {
        case TrainStatus::Loading: return UpdateLoading(time);
        case TrainStatus::Unloading: return UpdateUnloading(time);
        case TrainStatus::Davo: UpdateIdle(); break;
        case TrainStatus::Turning: UpdateTurning(time); break;
        case TrainStatus::Moving: Train().NextPos.Value() == Warehouse ? WalkToBar(time) : WalkToStage(time); break;
    }
    return 0;
}

void LurvanTrainStateMachine::UpdateIdle() {
    // The count stops at 3, so the pose is set once for each stay. The forced notification reaches
    // listeners although the position has not changed. With a line already open, the first tick
    // sends the waiter off instead.
    if (_idleTicks < IdlePoseTick && ++_idleTicks == IdlePoseTick) {
        SetIdle(true);
        Train().TrainCurvePosition.SetValueAndForceNotify(Train().TrainCurvePosition.Value());
    } else if (Site().GetNumUnlockedLines() > 0) {
        ChangeTrainState(TrainStatus::Moving);
    }
}

void LurvanTrainStateMachine::EnterMoving() {
    // Whatever sends a waiter off, a reset included, must not leave the bar held.
    Site().GetUnloadingQueue().Leave(Train());
    ChangeQueueState(QueueState::None);
    SetWalkSpeed(true);
    // This may flip the direction, so the check below has to come after it.
    PlanNextStop();
    // A new stage only lengthens the far end, so the track can take it up anywhere on the way out.
    if (Direction() == TrainDirection::FromCrane) ConfigureTrainTrackPoint(Train().NextPos.Value());
}

void LurvanTrainStateMachine::WalkToStage(float time) {
    const float from = Train().TrainCurvePosition.Value();
    const float position = from + Train().Speed.Value() * time;
    const float destination = DistanceOfStop(Train().NextPos.Value()) + cashPickupOffset[static_cast<int>(Direction())];
    if (position < destination) return Train().TrainCurvePosition.SetValue(position);
    // Never steps back: on the way home a stop at 40 with offset 15 is reached at 55, but a waiter
    // already at 57 stays there.
    Train().TrainCurvePosition.SetValue(std::max(from, destination));
    ChangeTrainState(TrainStatus::Loading);
}

// In the queue, positions count up from below 0 to the bar at 0.
void LurvanTrainStateMachine::WalkToBar(float time) {
    UnloadingQueue& queue = Site().GetUnloadingQueue();
    const int place = queue.PlaceOf(Train());
    const bool queued = _queueState != QueueState::None;
    // Until the waiter joins, the position counts along the track, and taking off one lap puts it
    // on the queue's scale. With a lap of 100 and place 2 the goal is -20: at 79 (-21) the waiter
    // walks on, at 81 (-19) they join.
    const float lap = queued ? 0 : Track().GetTotalDistance();
    const float destination = -QueueSpacing * static_cast<float>(place);
    const float from = Train().TrainCurvePosition.Value();
    const float position = from + Train().Speed.Value() * time;

    if (position - lap < destination) {
        if (queued) ChangeQueueState(QueueState::Moving);
        return Train().TrainCurvePosition.SetValue(position);
    }
    if (!queued) queue.Enqueue(Train());
    // Uses the old position, clamped: from 79 the waiter stands at -20, while one coming from 85
    // stands at -15 and is not pushed back to the goal.
    Train().TrainCurvePosition.SetValue(std::clamp(from - lap, destination, 0.0f));
    ChangeQueueState(QueueState::Waiting);
    if (place == 0) ChangeTrainState(TrainStatus::Unloading);
}

float LurvanTrainStateMachine::UpdateLoading(float time) {
    AssemblyLine* line = LineAtStop();
    // Even stages stand along the outbound lane, odd ones along the return lane.
    const bool onThisLane = Train().NextPos.Value() % 2 == static_cast<int>(Direction());
    // An empty vault counts only before the pick-up. Afterwards the pick-up itself may have
    // emptied it while filling the tray, and LeaveStage must still get to turn the waiter back.
    if (!line || !onThisLane || (!_served && line->AssemblyLineVault.Value() == 0)) {
        ChangeTrainState(TrainStatus::Moving);
        return time;
    }
    // One pick-up for each visit: after a long frame the stage has always earned more.
    if (_served || IsTrayFull()) {
        LeaveStage();
        return time;
    }
    _served = true;
    const BigValue cargo = Train().CurrentCargo.Value();
    Train().CurrentCargo.SetValue(cargo + line->CollectVault(Train().Capacity.Value() - cargo));
    line->SetCashParticleToTrain();
    if (_trainView) _trainView->PlayLoading(cashParticlePosition, PickupSeconds);
    return 0;
}

void LurvanTrainStateMachine::LeaveStage() {
    const bool turnBack = Direction() == TrainDirection::FromCrane && IsTrayFull();
    ChangeTrainState(turnBack ? TrainStatus::Turning : TrainStatus::Moving);
}

void LurvanTrainStateMachine::EnterTurning() {
    _turnElapsed = 0;
    // Wrapped into one lap because the turn ends at its mirror image: on a track of 200, from 60
    // to 140.
    _turnFrom = Track().Wrap(Train().TrainCurvePosition.Value());
}

void LurvanTrainStateMachine::UpdateTurning(float time) {
    // The same place on the other lane.
    const float turnTo = Track().GetTotalDistance() - _turnFrom;
    // Tested before the divisions below, so a turn time of 0 ends at once.
    if (_turnElapsed >= turnAroundTime) {
        Train().TrainCurvePosition.SetValue(turnTo);
        SetDirection(TrainDirection::ToCrane);
        return ChangeTrainState(TrainStatus::Moving);
    }
    // Cut to the time left so that the degrees add up: ticks of 0.2 s in a turn of 0.5 s give -36,
    // -36 and -18, together -90.
    const float step = std::min(time, turnAroundTime - _turnElapsed);
    _turnElapsed += time;
    if (!_trainView) return;
    const Vector3 position = Math::Lerp(Track().CalcPositionByDistance(_turnFrom),
                                        Track().CalcPositionByDistance(turnTo), _turnElapsed / turnAroundTime);
    _trainView->Turn(position, rotationSpeed[static_cast<int>(Direction())] * step / turnAroundTime);
}

float LurvanTrainStateMachine::UpdateUnloading(float time) {
    if (Train().CurrentCargo.Value() != 0) return Unload(time);
    // An empty tray does not free the bar by itself; until the queue releases the waiter, each
    // tick ends here and the next asks again.
    if (!Site().GetUnloadingQueue().TryRelease(Train(), delayBetweenUnloading)) return 0;
    ChangeTrainState(TrainStatus::Moving);
    return time;
}

// Only a full tray skips the odd stages on the way back.
int LurvanTrainStateMachine::GetNextStationForFullCapacity(int currentLineIdx) const {
    return IsTrayFull() ? Warehouse : currentLineIdx;
}

int LurvanTrainStateMachine::GetNextStationForIslandLoop(int) const { return Site().GetNumUnlockedLines() - 1; }

bool LurvanTrainStateMachine::IsStation(const AssemblyLine& line) const { return line.Unlocked(); }

// One Capacity fills the tray whatever NumCars says, whereas the base class plans its turns by
// FullLoad().
bool LurvanTrainStateMachine::IsTrayFull() const { return Train().CurrentCargo.Value() >= Train().Capacity.Value(); }

void LurvanTrainStateMachine::ChangeQueueState(QueueState state) {
    _queueState = state;
    SetIdle(state == QueueState::Waiting || state == QueueState::Unloading);
}

void LurvanTrainStateMachine::SetIdle(bool idle) {
    if (_trainView) _trainView->SetIdle(idle);
}

void LurvanTrainStateMachine::SetWalkSpeed(bool fast) {
    if (_trainView) _trainView->SetWalkSpeed(fast ? walkSpeedMoving : walkSpeedLoading);
}
