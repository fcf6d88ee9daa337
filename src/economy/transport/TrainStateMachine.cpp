/*
 * Drives a train round a closed track by handing a tick's time from state to state until none is
 * left. Moving plans the next stop and advances the curve distance towards it; arrival starts
 * Loading or Unloading, and both go back to Moving when nothing more can be transferred. NextPos,
 * the direction and the turning island together say where the train is on its round, and planning
 * can change all three. The turning island also limits which lines get stations, so a change in it
 * can mean laying the track again. InitTrainFSM must come first, on a train that already has its
 * track.
 */
#include "economy/transport/TrainStateMachine.h"

#include <algorithm>

#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblyIsland.h"
#include "economy/site/AssemblySite.h"
#include "economy/stats/PlayerStats.h"
#include "economy/transport/AssemblyCrane.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"

namespace {

// Bounds a tick in which states keep passing the time on; what is left then is dropped.
constexpr int MaxUpdatesPerTick = 99;
// How far the train rolls on for each car that it fills or empties, in locomotive lengths.
constexpr float RollPerCar = 0.75f;

int IndexOf(const AssemblyLine& line) { return line.ManageableID().lineIndex; }

// What is left of `time` after moving `amount`, when all of it would have moved `limit`.
float TimeLeftAfter(BigValue amount, BigValue limit, float time) {
    // Moving 20 where 50 was possible in 0.5 s leaves (1 - 0.4) * 0.5 = 0.3 s. A limit of zero
    // leaves nothing, which ends the tick and avoids a division by zero.
    return limit.mainValue > 0 ? (1 - BigValue::Percentage(amount, limit)) * time : 0;
}

}  // namespace

DESCRIBE(TrainStateMachine) {
    type.Base<Object>().Field("waitForAssemblyLine", &TrainStateMachine::waitForAssemblyLine);
}

std::unique_ptr<TrainTrack> TrainStateMachine::CreateTrack(const SiteLayout&) const {
    return std::make_unique<TrainTrack>();
}

void TrainStateMachine::InitTrainFSM(AssemblyTrain& train, MoveAxis mainAxis) {
    _train = &train;
    _site = train.GetAssemblySite();
    // The train's track may be new.
    _knownStop = {};
    _mainAxis = mainAxis;
    // Needs the train and the site set above, since laying the track reads the lines, the islands
    // and the crane from the site.
    ConfigureTrack();
    ChangeTrainState(TrainStatus::Davo);
    train.TrainCurvePosition.SetValue(train.startOffset);
}

void TrainStateMachine::Reset() {
    if (!_train) return;
    BridgeLog::Log("resetting train ");
    _direction = TrainDirection::FromCrane;
    _turningIsland = 0;
    _train->CurrentCargo.SetValue(0);
    _train->NextPos.SetValue(Warehouse);
    _train->TrainCurvePosition.SetValue(_train->startOffset);
    ChangeTrainState(TrainStatus::Moving);
}

void TrainStateMachine::UpdateTick(float timeDelta) {
    for (int updates = 0; timeDelta > 0 && updates < MaxUpdatesPerTick; ++updates)
        timeDelta = UpdateState(_status, timeDelta);
}

void TrainStateMachine::ChangeTrainState(TrainStatus status) {
    if (!_train) return;
    // First, so that a change made while the train's listeners hear of this one is the last in both.
    _status = status;
    _train->CurrentStatus.SetValue(status);
    // Entering can change the state again, as when a full train enters Loading and goes straight
    // on to Moving. A caller must not assume that its own status still holds when this returns.
    EnterState(status);
}

void TrainStateMachine::EnterState(TrainStatus status) {
    switch (status) {
        case TrainStatus::Moving:
            // Planning comes first: it may move the turning island, on which the stations of the
            // track depend.
            PlanNextStop();
            ConfigureTrainTrackPoint(_train->NextPos.Value());
            break;
        case TrainStatus::Loading:
            if (_train->CurrentCargo.Value() >= FullLoad()) ChangeTrainState(TrainStatus::Moving);
            break;
        case TrainStatus::Unloading:
            // Remembered so that the roll forward during unloading can be measured from the load
            // that the train arrived with.
            _unloadInitialValue = CalculateLoadProgress();
            if (_train->NextPos.Value() != Warehouse) ChangeTrainState(TrainStatus::Moving);
            break;
        default: break;
    }
}

float TrainStateMachine::UpdateState(TrainStatus status, float time) {
    switch (status) {
        case TrainStatus::Moving: return UpdateMoving(time);
        case TrainStatus::Loading: return UpdateLoading(time);
        case TrainStatus::Unloading: return UpdateUnloading(time);
        default: return 0;
    }
}

// Going home, arrival is measured against the track's full length but the position restarts at 0.
// With a length of 200, a speed of 20 and a tick of 0.5 s, a train at 195 gets to 205, is set to 0
// and has 5 / 20 = 0.25 s left.
float TrainStateMachine::UpdateMoving(float time) {
    const float speed = _train->Speed.Value();
    const float position = _train->TrainCurvePosition.Value() + speed * time;
    const bool homeward = _train->NextPos.Value() == Warehouse;
    // The warehouse lies at the start of the track, so the way home runs past its end.
    const float destination =
        homeward ? 0 : GetPointForLoadingMovement(_train->NextPos.Value(), CalculateLoadProgress());
    const float overshoot = position - (homeward ? Track().GetTotalDistance() : destination);
    if (overshoot < 0) {
        _train->TrainCurvePosition.SetValue(position);
        return 0;
    }
    _train->TrainCurvePosition.SetValue(destination);
    ChangeTrainState(homeward ? TrainStatus::Unloading : TrainStatus::Loading);
    // A train that already stood past its destination would seem to have more time left than the
    // tick gave it, so the result is capped.
    return std::min(overshoot / speed, time);
}

float TrainStateMachine::UpdateLoading(float time) {
    AssemblyLine* line = LineAtStop();
    if (!line) BridgeLog::LogError("Train Loads on Wrong index: " + std::to_string(_train->NextPos.Value()));
    const BigValue freeSpace = FullLoad() - _train->CurrentCargo.Value();
    // A missing line is logged but does not hold up the train: like a full train or an empty
    // vault, it leads on to the next stop with the time unspent.
    if (!line || freeSpace <= 0 || line->AssemblyLineVault.Value() == 0) {
        ChangeTrainState(TrainStatus::Moving);
        return time;
    }
    const BigValue limit = _train->CapacityPerSecond.Value() * time;
    const BigValue taken = line->CollectVault(BigValue::Min(freeSpace, limit));
    _train->CurrentCargo.SetValue(_train->CurrentCargo.Value() + taken);
    _train->TrainCurvePosition.SetValue(GetPointForLoadingMovement(_train->NextPos.Value(), CalculateLoadProgress()));
    // If the vault ran dry before the limit was reached, the time left goes to another pass in the
    // same tick, which finds it empty and drives on.
    return TimeLeftAfter(taken, limit, time);
}

float TrainStateMachine::UpdateUnloading(float time) {
    if (_train->CurrentCargo.Value() == 0) {
        ChangeTrainState(TrainStatus::Moving);
        return time;
    }
    const float timeLeft = Unload(time);
    // The train creeps forward as it empties: arriving with 3 car loads and holding 2, it stands
    // 0.75 locomotive lengths past the start.
    _train->TrainCurvePosition.SetValue(
        GetPointForLoadingMovement(Warehouse, _unloadInitialValue - CalculateLoadProgress()));
    return timeLeft;
}

// Changes only the cargo, the warehouse and the statistics, never the state or the position, so
// derived machines can call it and decide themselves what follows.
float TrainStateMachine::Unload(float time) {
    const BigValue limit = _train->CapacityPerSecond.Value() * time;
    const BigValue amount = BigValue::Min(_train->CurrentCargo.Value(), limit);
    _train->CurrentCargo.SetValue(_train->CurrentCargo.Value() - amount);
    _site->LoadCraneWarehouse(amount);

    PlayerStats& stats = *GameSettings::GetSetting<PlayerStats>();
    stats.UpdateValue(CollectedValueType::TrainTransported, amount);
    stats.UpdateValue(CollectedValueType::EarnSoftCurrencyFromId, amount, true, _train->IdText());
    return TimeLeftAfter(amount, limit, time);
}

float TrainStateMachine::GetPointForLoadingMovement(int stationIndex, float loadProgress) const {
    return Track().Wrap(DistanceOfStop(stationIndex) + _train->LocomotiveLength * RollPerCar * loadProgress);
}

float TrainStateMachine::DistanceOfStop(int stop) const {
    if (!_knownStop.known || _knownStop.stop != stop || _knownStop.direction != _direction)
        _knownStop = {stop, _direction, true, Track().GetStationDistance(stop + 1, stop + 1, 0, _direction)};
    return _knownStop.distance;
}

// Capacity is that of one car, so 250 units at 100 per car give 2.5, and the result goes above 1
// for a longer train.
float TrainStateMachine::CalculateLoadProgress() const {
    const BigValue capacity = _train->Capacity.Value();
    return capacity == 0 ? 0 : BigValue::Percentage(_train->CurrentCargo.Value(), capacity);
}

BigValue TrainStateMachine::FullLoad() const { return _train->Capacity.Value() * _train->NumCars.Value(); }

AssemblyLine* TrainStateMachine::LineAtStop() const {
    // The first line is a stop even while it is locked.
    const int stop = _train->NextPos.Value();
    return stop <= 0 ? _site->GetAssemblyLine(0) : _site->GetUnlockedAssemblyLine(stop);
}

void TrainStateMachine::PlanNextStop() {
    // Read before NextPos is overwritten; the calculations below may also flip the direction for
    // the stop that they return.
    const int current = _train->NextPos.Value();
    _train->LastPos.SetValue(current);
    _train->NextPos.SetValue(_direction == TrainDirection::ToCrane ? CalculateNextTrainStopToCrane(current)
                                                                   : CalculateNextTrainStopFromCrane(current));
}

int TrainStateMachine::CalculateNextTrainStopToCrane(int currentLineIdx) {
    // Homeward stops count down one by one, and 0 - 1 gives the warehouse. Planning from the
    // warehouse starts the next round.
    if (currentLineIdx != Warehouse) return currentLineIdx - 1;
    _direction = TrainDirection::FromCrane;
    if (const AssemblyLine* first = _site->GetUnlockedAssemblyLine(0)) RefreshTurningIsland(*first);
    return 0;
}

int TrainStateMachine::CalculateNextTrainStopFromCrane(int currentLineIdx) {
    const AssemblyLine* next = _site->GetUnlockedAssemblyLine(currentLineIdx + 1);
    if (!next) {
        if (currentLineIdx == Warehouse) return 0;
        _direction = TrainDirection::ToCrane;
        return GetNextStationForIslandLoop(currentLineIdx);
    }
    const AssemblyLine& lastOnRoute = *GetTurningIsland().AssemblyLines().back();
    // Being full and having reached the turning island's last line are handled alike: the
    // direction flips, and the virtual call picks the first homeward stop.
    if (_train->CurrentCargo.Value() >= FullLoad() || currentLineIdx >= IndexOf(lastOnRoute)) {
        _direction = TrainDirection::ToCrane;
        return GetNextStationForFullCapacity(currentLineIdx);
    }
    // Whether to go beyond an island is decided on the way to its first line, from the cargo and
    // the vaults at that moment.
    if (next == next->Island()->AssemblyLines().front().get()) RefreshTurningIsland(*next);
    return IndexOf(*next);
}

// The train goes on to the next island only when what lies on this one cannot fill it.
void TrainStateMachine::RefreshTurningIsland(const AssemblyLine& next) {
    const AssemblyIsland& island = *next.Island();
    // With a full load of 300, 50 on board and 200 in the island's vaults, 250 is too little and
    // the next island becomes the turning point, unless no line is open there. At least one line
    // must be open, since the last open one is dereferenced.
    BigValue expected = _train->CurrentCargo.Value();
    for (const auto& line : island.AssemblyLines()) expected += line->AssemblyLineVault.Value();
    const int lastIsland = _site->GetLastUnlockedLine()->Island()->Idx();
    _turningIsland = std::min(expected < FullLoad() ? island.Idx() + 1 : island.Idx(), lastIsland);
}

const AssemblyIsland& TrainStateMachine::GetTurningIsland() const {
    return *_site->GetAssemblyIslands().at(_turningIsland);
}

int TrainStateMachine::GetNextStationForFullCapacity(int currentLineIdx) const {
    const AssemblyLine* line = _site->GetUnlockedAssemblyLine(currentLineIdx);
    const AssemblyLine* next = _site->GetUnlockedAssemblyLine(currentLineIdx + 1);
    if (line && next && next->Island() == line->Island()) return currentLineIdx + 1;
    return GetNextStationForIslandLoop(currentLineIdx);
}

// The loop comes out before the island's far lines, so the way back skips them.
int TrainStateMachine::GetNextStationForIslandLoop(int currentLineIdx) const {
    if (currentLineIdx == Warehouse) return Warehouse;
    const AssemblyLine* current = _site->GetUnlockedAssemblyLine(currentLineIdx);
    if (!current) return 0;
    const float loopEnd = GameAxisVector(current->Island()->LoopEndPosition(), _mainAxis).PrimaryAxis;
    // Walks back to the nearest line that lies before the loop's end, or to an earlier island.
    // With lines at 10, 20 and 30 and the loop ending at 25, a train at the third line returns by
    // way of the second.
    for (int index = currentLineIdx; index >= 0; --index) {
        const AssemblyLine& line = *_site->GetAssemblyLine(index);
        if (line.Island() != current->Island() || line.IslandDistance < loopEnd) return index;
    }
    return Warehouse;
}

bool TrainStateMachine::IsStation(const AssemblyLine& line) const {
    return line.Unlocked() && line.Island()->Idx() <= _turningIsland;
}

bool TrainStateMachine::IsStationOnTheWayBack(const AssemblyLine& line) const {
    const float loopEnd = GameAxisVector(GetTurningIsland().LoopEndPosition(), _mainAxis).PrimaryAxis;
    return line.TotalDistance < _site->GetDistanceToIsland(_turningIsland) + loopEnd;
}

void TrainStateMachine::ConfigureTrack() {
    if (!_train) return;
    // The default route has -1 forward stations, which no counted route can equal, so the call
    // below is certain to lay the track.
    _route = {};
    ConfigureTrainTrackPoint(0);
}

void TrainStateMachine::ConfigureTrainTrackPoint(int nextStop) {
    if (nextStop == Warehouse) return;
    // Lines unlock in order, so the stations are always the first so many.
    Route route{.forwardStations = 0,
                .turningIsland = GetTurningIsland().TrackRoutePoints().empty() ? 0 : _turningIsland};
    for (const AssemblyLine* line : _site->SortedAssemblyLines()) {
        // The first line gets a station even while locked, so the track never lacks an outbound
        // stop as long as the site has a line.
        if (route.forwardStations > 0 && !IsStation(*line)) break;
        ++route.forwardStations;
        if (IsStationOnTheWayBack(*line)) ++route.backStations;
    }
    // The exchange stores the new route before comparing, because LayTrack reads _route.
    if (std::exchange(_route, route) != route) LayTrack();
}

void TrainStateMachine::LayTrack() {
    std::vector<Vector3> forward;
    for (int index = 0; index < _route.forwardStations; ++index) {
        const AssemblyLine& line = *_site->GetAssemblyLine(index);
        GameAxisVector stop(line.AssemblySpacePosition, _mainAxis);
        stop.PrimaryAxis = line.TotalDistance;
        forward.push_back(stop.Vector());
    }
    const std::vector<Vector3> back(forward.rend() - _route.backStations, forward.rend());
    const GameAxisVector islandStart(_mainAxis, _site->GetDistanceToIsland(_turningIsland), 0, 0);

    _knownStop = {};
    const AssemblyCrane& crane = _site->GetAssemblyCrane();
    // The loops must be handed over before the stations, because setting the stations builds the
    // curve from both.
    Track().SetLoopsData(crane.TrackRoutePoints, GetTurningIsland().TrackRoutePoints());
    Track().SetTrainStationsPoints(crane.LoadPositionCraneSpace, forward, back, islandStart.Vector());

    _train->lastCachedLoopDistance = Track().GetTotalDistance();
    _train->RecalculateStats(_train->Level().Value());
}
