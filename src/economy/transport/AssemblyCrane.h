#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/elements/AssemblyElement.h"
#include "economy/site/SiteLayout.h"
#include "framework/values/ReactiveBigValue.h"

class AssemblyCraneCalculator;
class AssemblySite;
class CraneStateMachine;

enum class CraneStatus { Davo = 0, Moving = 1, Loading = 2, Unloading = 3, ShippingOut = 4, ShippingIn = 5 };
DESCRIBE_ENUM(CraneStatus, Davo, Moving, Loading, Unloading, ShippingOut, ShippingIn);

enum class CraneDirection { TowardsTrain = 0, TowardsShip = 1 };

// All bodyguards of a site as one element: they carry the warehouse's cargo off, which turns it into cash.
// This holds the figures and the state that views follow; its state machine does the carrying.
class AssemblyCrane : public AssemblyElement {
    REFLECTED(AssemblyCrane);

    AssemblyCrane();
    ~AssemblyCrane() override;

    void ReassignId(const AssemblyElementId& siteId);
    void PopulateViewData(const CraneLayout& layout);
    // Binds the cranes to their site; they start with the next tick. See AssemblySite::StartModel.
    void InitCrane(AssemblySite& site);
    // Back to level 1, with nothing in the warehouse or in hand.
    void Reset();
    void Dispose() { _disposables.Clear(); }
    // Null until started.
    AssemblySite* GetAssemblySite() const { return _site.Get(); }
    int GetMaxCranes() const;

    void UpdateTick(float timeDelta) override;
    // The player's tap; false unless a crane stood idle with something to load.
    bool ManuallyActivateCrane();
    // Ignored for a crane that has not started.
    void ChangeCraneState(CraneStatus status, int index);
    // How far into the unloading the cash arrives.
    float CraneShippingProgress() const;

    void RecalculateStats(int level) override;
    const AssemblyCraneCalculator& Calculator() const;

    // At any level and company booster, with the present bonuses.
    int GetCranes(int level) const;
    float GetSpeed(int level) const;
    float GetShippingSpeed(int level) const;
    BigValue GetCapacityPerSecond(int level, float boosterMultiplier) const;
    BigValue GetCapacityOfAll(int level, float boosterMultiplier) const;
    // Shared among the cranes there are now, whatever the level.
    BigValue GetCapacityOfOne(int level, float boosterMultiplier) const;
    float GetCycleTime(int level, float boosterMultiplier) const;
    BigValue GetTotalTransport(int level, float boosterMultiplier) const;

    // The name of the template that shows it.
    std::string prefabName;

    // From the layout: the train's stop and way out, and the route to each place on the ship relative to the first.
    Vector3 LoadPositionCraneSpace{};
    std::vector<SplinePoint> TrackRoutePoints;
    std::vector<float> containerDistances;
    float AverageDistance = 1;

    // Per second. "Total" has the site multiplier on top; "Real" is 0 without a manager.
    ReactiveBigValue BaseTotalTransport;
    ReactiveBigValue TotalTransport;
    ReactiveBigValue BaseRealTotalTransport;
    ReactiveBigValue RealTotalTransport;
    ReactiveProperty<float> CycleTime{0.f};
    ReactiveBigValue CapacityPerSecond;
    ReactiveBigValue CapacityOfAll;
    ReactiveBigValue CapacityOfOne;
    ReactiveProperty<int> Cranes{0};
    // In routes per second; and the seconds of a ship's round trip.
    ReactiveProperty<float> Speed{1.f};
    ReactiveProperty<float> ShippingSpeed{10.f};
    ReactiveProperty<float> BoosterMultiplier{1.f};

    ReactiveBigValue WarehouseCargo;
    ReactiveProperty<int> ShipCurrentContainers{0};
    ReactiveProperty<int> ShipContainerCapacity{32};
    // The lengths of the latest loading, unloading and move.
    ReactiveProperty<float> LoadingTime{0.f};
    ReactiveProperty<float> UnloadingTime{0.f};
    ReactiveProperty<float> MoveTime{0.f};

    // GetMaxCranes() entries each, once started. Progress runs from 0 to 1 within a state.
    std::vector<ReactiveBigValue> CurrentCargo;
    std::vector<ReactiveProperty<CraneStatus>> CurrentState;
    std::vector<ReactiveProperty<CraneDirection>> CurrentDirection;
    std::vector<ReactiveProperty<float>> Progress;

private:
    void StartLoadingIfDue();

    Ref<AssemblySite> _site;
    std::unique_ptr<CraneStateMachine> _craneStateMachine;
    DisposableGroup _disposables;
};
