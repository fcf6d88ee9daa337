#pragma once

#include <memory>
#include <string>

#include "economy/elements/AssemblyElement.h"
#include "engine/core/Math.h"
#include "framework/values/GameAxisVector.h"
#include "framework/values/ReactiveBigValue.h"

class AssemblySite;
class AssemblyTrainCalculator;
class DebugSettings;
class TrainStateMachine;
class TrainTrack;

enum class TrainStatus { Davo = 0, Moving = 1, Loading = 2, Unloading = 3, Turning = 4 };
DESCRIBE_ENUM(TrainStatus, Davo, Moving, Loading, Unloading, Turning);

// A waiter: carries the takings from the lines' vaults to the warehouse. This holds the figures and the state that
// views follow; its state machine does the walking. A site's bonus trains follow the level of its main train.
class AssemblyTrain : public AssemblyElement {
    REFLECTED(AssemblyTrain);

    AssemblyTrain();
    ~AssemblyTrain() override;

    void ReassignId(const AssemblyElementId& siteId);
    // Binds the train to its site, lays its track and starts its machine; see AssemblySite::StartModel.
    void InitTrain(AssemblySite& site, MoveAxis mainAxis);
    // Back to level 1, empty, at the warehouse.
    void Reset();
    // Null until started.
    AssemblySite* GetAssemblySite() const { return _site.Get(); }
    TrainStateMachine* GetStateMachine() const { return _trainStateMachine.get(); }
    // Views read it to place the train at TrainCurvePosition. Null until started.
    TrainTrack* GetTrainTrack() const { return _trainTrack.get(); }
    // Lays the track again, after the site's layout has changed.
    void ConfigureTrack();

    void UpdateTick(float timeDelta) override;
    // The player's tap; false unless the train stood idle and may start.
    bool ManuallyActivateTrain();
    void ChangeTrainState(TrainStatus status);
    // The world point from which the cash just collected flies to the train.
    void GetCashParticleFromLine(Vector3 point);

    void SetLevel(int level, float multiplier) override;
    void SetActiveManager(std::shared_ptr<Manager> manager) override;
    void RecalculateStats(int level) override;
    const AssemblyTrainCalculator& Calculator() const;

    // At any level and company booster, with the present bonuses.
    int GetNumCars(int level) const;
    float GetSpeed(int level) const;
    BigValue GetCapacity(int level, float boosterValue) const;
    BigValue GetCapacityPerSecond(int level, float boosterValue) const;
    float GetTotalLoopDistance() const;
    float GetTotalTravelTime(int level, float boosterValue) const;
    BigValue GetTotalTransport(int level, float boosterValue) const;

    // Names of the templates that show it.
    std::string prefabName;
    std::string cartPrefabName;
    std::string locomotivePrefabName;
    float LocomotiveLength = 24;
    float CartLength = 20;
    float startOffset = 0;
    // The track's length as last laid; it is saved, and stands in until there is a track.
    float lastCachedLoopDistance = -1;

    // Per second, for all cars. "Total" has the site multiplier on top; "Real" is 0 without a manager.
    ReactiveBigValue BaseTotalTransport;
    ReactiveBigValue TotalTransport;
    ReactiveBigValue RealBaseTotalTransport;
    ReactiveBigValue RealTotalTransport;
    ReactiveProperty<float> CycleTime{0.f};
    ReactiveBigValue CapacityPerSecond{1};
    // Of one car.
    ReactiveBigValue Capacity{1};
    ReactiveProperty<int> NumCars{0};
    ReactiveProperty<float> Speed{1.f};
    ReactiveProperty<float> BoosterMultiplier{1.f};

    ReactiveProperty<TrainStatus> CurrentStatus{TrainStatus::Davo};
    ReactiveBigValue CurrentCargo;
    // A distance along the track; it may lie below 0 or past the end, which the track wraps.
    ReactiveProperty<float> TrainCurvePosition{0.f};
    // Line indices; -1 is the warehouse.
    ReactiveProperty<int> LastPos{-1};
    ReactiveProperty<int> NextPos{-1};

private:
    Ref<AssemblySite> _site;
    Ref<DebugSettings> _debugSettings;
    std::unique_ptr<TrainTrack> _trainTrack;
    std::unique_ptr<TrainStateMachine> _trainStateMachine;
};
