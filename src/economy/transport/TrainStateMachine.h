#pragma once

#include <memory>
#include <vector>

#include "economy/transport/AssemblyTrain.h"
#include "economy/transport/TrainTrack.h"

class AssemblyIsland;
class AssemblyLine;
class SiteLayout;

// Moves one train: out along the lines, loading at a limited rate, and back to unload into the warehouse.
// Stops are line indices, and -1 is the warehouse. A state's update returns the time that it did not use.
class TrainStateMachine : public Object, public IUpdate {
    REFLECTED(TrainStateMachine);

    static constexpr int Warehouse = -1;

    virtual std::unique_ptr<TrainTrack> CreateTrack(const SiteLayout& layout) const;
    void InitTrainFSM(AssemblyTrain& train, MoveAxis mainAxis);
    // Empties the train and sends it off from the warehouse.
    void Reset();
    // Lays the track for the lines that are open now.
    void ConfigureTrack();

    void UpdateTick(float timeDelta) override;
    // Also enters the present state anew. Does nothing before InitTrainFSM.
    void ChangeTrainState(TrainStatus status);
    TrainDirection Direction() const { return _direction; }
    // The island after whose last line the train turns back.
    int TurningIsland() const { return _turningIsland; }

    // While set, a tap does not start the train.
    bool waitForAssemblyLine = false;
    Vector3 cashParticlePosition{};

protected:
    virtual void EnterState(TrainStatus status);
    virtual float UpdateState(TrainStatus status, float time);

    // The stop just reached becomes the last one.
    void PlanNextStop();
    // Called when the train turns back at that stop: because it is full or has reached its turning island's end,
    // and because no line is left. They give the first stop on the way back.
    virtual int GetNextStationForFullCapacity(int currentLineIdx) const;
    virtual int GetNextStationForIslandLoop(int currentLineIdx) const;

    // Lays the track unless it already has these stations.
    void ConfigureTrainTrackPoint(int nextStop);
    virtual bool IsStation(const AssemblyLine& line) const;
    // Asked of stations only.
    virtual bool IsStationOnTheWayBack(const AssemblyLine& line) const;

    AssemblyTrain& Train() const { return *_train; }
    AssemblySite& Site() const { return *_site; }
    TrainTrack& Track() const { return *_train->GetTrainTrack(); }
    void SetDirection(TrainDirection direction) { _direction = direction; }
    BigValue FullLoad() const;
    // Along the track, in the present direction.
    float DistanceOfStop(int stop) const;
    // Null where the train cannot load.
    AssemblyLine* LineAtStop() const;
    // Moves cargo into the warehouse for at most that long; returns the time left.
    float Unload(float time);

private:
    // The stations that the track was last laid for.
    struct Route {
        int forwardStations = -1;
        int backStations = 0;
        int turningIsland = 0;

        bool operator==(const Route&) const = default;
    };

    int CalculateNextTrainStopToCrane(int currentLineIdx);
    int CalculateNextTrainStopFromCrane(int currentLineIdx);
    void RefreshTurningIsland(const AssemblyLine& next);
    const AssemblyIsland& GetTurningIsland() const;
    void LayTrack();

    float UpdateMoving(float time);
    float UpdateLoading(float time);
    float UpdateUnloading(float time);
    float GetPointForLoadingMovement(int stationIndex, float loadProgress) const;
    // The cargo in car loads.
    float CalculateLoadProgress() const;

    // The train owns this machine, and the site the train.
    AssemblyTrain* _train = nullptr;
    // The train's CurrentStatus, which only this machine sets: each tick reads it here, beside the machine's other
    // fields, rather than from the train.
    TrainStatus _status = TrainStatus::Davo;
    AssemblySite* _site = nullptr;
    MoveAxis _mainAxis = MoveAxis::Z;
    TrainDirection _direction = TrainDirection::FromCrane;
    // The distance last asked of the track: a waiter on the way to a stage asks for it every frame, and it changes
    // only with the stop, the direction and the track, which forgets it whenever it is laid.
    struct KnownStop {
        int stop = 0;
        TrainDirection direction = TrainDirection::FromCrane;
        bool known = false;
        float distance = 0;
    };
    mutable KnownStop _knownStop;
    int _turningIsland = 0;
    Route _route;
    float _unloadInitialValue = 0;
};
