/*
 * Works out how much a site's cranes can carry and decides when they start loading, while the
 * state machine runs the trips. Changes in the warehouse, the train's status and the loading rate
 * reach it through the subscriptions made in InitCrane. RecalculateStats publishes the figures for
 * a level, and the Get methods behind it can also be asked directly, as the offline calculation
 * does. PopulateViewData supplies the distance that goes into the cycle time, and ticks do nothing
 * until InitCrane has set the site.
 */
#include "economy/transport/AssemblyCrane.h"

#include <algorithm>
#include <numeric>

#include "economy/calculators/AssemblyCraneCalculator.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/ManagerBonuses.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyProductionSettings.h"
#include "economy/transport/AssemblyTrain.h"
#include "economy/transport/CraneStateMachine.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"

namespace {

// Less than this is not worth a trip.
constexpr double SmallestLoad = 0.1f;
constexpr float ShipRoundTripSeconds = 10;

}  // namespace

DESCRIBE(AssemblyCrane) {
    type.Base<AssemblyElement>()
        .Field("prefabName", &AssemblyCrane::prefabName)
        .Field("ShipContainerCapacity", &AssemblyCrane::ShipContainerCapacity)
        .Field("_craneStateMachine", &AssemblyCrane::_craneStateMachine);
}

AssemblyCrane::AssemblyCrane()
    : AssemblyElement(AssemblyType::Crane, 1), _craneStateMachine(std::make_unique<CraneStateMachine>()) {}

AssemblyCrane::~AssemblyCrane() = default;

void AssemblyCrane::ReassignId(const AssemblyElementId& siteId) {
    SetId(AssemblyElementId::OfCrane(siteId.company, siteId.factoryIndex));
}

// Distances are kept relative to the first container's. Places 4, 6 and 8 long with room for four
// containers give 1, 1.5, 2 and again 2, as the last place is reused, so the average is 1.625.
// Published stats take up a new average only at the next RecalculateStats.
void AssemblyCrane::PopulateViewData(const CraneLayout& layout) {
    LoadPositionCraneSpace = layout.trainUnloadPosition;
    TrackRoutePoints = layout.routePoints;

    const auto& places = layout.containerDistances;
    const auto lengthTo = [&](std::size_t place) {
        const Vector3& offset = places[std::min(place, places.size() - 1)];
        return offset.x + offset.z;
    };
    // The ones remain when there are no places or the first has no length, which would mean
    // dividing by zero. At least one entry keeps the average defined.
    containerDistances.assign(std::max(ShipContainerCapacity.Value(), 1), 1);
    if (!places.empty() && lengthTo(0) != 0)
        for (std::size_t i = 0; i < containerDistances.size(); ++i) containerDistances[i] = lengthTo(i) / lengthTo(0);
    AverageDistance = std::reduce(containerDistances.begin(), containerDistances.end()) /
                      static_cast<float>(containerDistances.size());
}

void AssemblyCrane::InitCrane(AssemblySite& site) {
    // Without this, a second call would leave the old subscriptions firing beside the new ones.
    _disposables.Clear();
    _site = &site;
    CurrentCargo.resize(GetMaxCranes());
    CurrentState.resize(GetMaxCranes());
    CurrentDirection.resize(GetMaxCranes());
    Progress.resize(GetMaxCranes());
    _craneStateMachine->Start(*this);
    InitUpgrades();
    SetLevel(Level().Value(), 1);

    // Subscribed only now that the site is set and the machine started, because StartLoadingIfDue
    // uses both.
    _disposables += WarehouseCargo.Subscribe([this] { StartLoadingIfDue(); });
    _disposables += site.GetAssemblyTrain().CurrentStatus.Subscribe([this] { StartLoadingIfDue(); });
    _disposables += CapacityPerSecond.Subscribe([this] { _craneStateMachine->OnRateChanged(); });
}

void AssemblyCrane::Reset() {
    if (_site) _craneStateMachine->Start(*this);
    // This notifies StartLoadingIfDue, but an empty warehouse is below SmallestLoad, so no trip
    // begins in the middle of the reset.
    WarehouseCargo.SetValue(0);
    ShipCurrentContainers.SetValue(0);
    for (std::size_t i = 0; i < CurrentCargo.size(); ++i) {
        CurrentCargo[i].SetValue(0);
        CurrentState[i].SetValue(CraneStatus::Davo);
        CurrentDirection[i].SetValue(CraneDirection::TowardsTrain);
        Progress[i].SetValue(0);
    }
    SetLevel(1, 1);
}

// Never below 1, which GetCranes relies on: std::clamp needs an upper bound no lower than its
// lower one.
int AssemblyCrane::GetMaxCranes() const { return std::max(_craneStateMachine->MaxCranes, 1); }

void AssemblyCrane::UpdateTick(float timeDelta) {
    if (_site) _craneStateMachine->UpdateTick(timeDelta);
}

// Needs no manager and does not wait for the train. The result tells whether loading began.
bool AssemblyCrane::ManuallyActivateCrane() {
    return WarehouseCargo.Value().mainValue > SmallestLoad && _craneStateMachine->TryStartLoading();
}

// While the main train unloads, the cranes wait for a fuller load.
void AssemblyCrane::StartLoadingIfDue() {
    // Without an active manager the cranes wait for ManuallyActivateCrane. Cargo held back here
    // gets another chance when the train's status changes, as that calls this again.
    if (GetActiveManager() && WarehouseCargo.Value().mainValue >= SmallestLoad &&
        _site->GetAssemblyTrain().CurrentStatus.Value() != TrainStatus::Unloading)
        _craneStateMachine->TryStartLoading();
}

void AssemblyCrane::ChangeCraneState(CraneStatus status, int index) { _craneStateMachine->ChangeState(status, index); }

float AssemblyCrane::CraneShippingProgress() const {
    return GameSettings::GetSetting<AssemblyProductionSettings>()->CraneShippingProgress();
}

void AssemblyCrane::RecalculateStats(int level) {
    const float booster = BoosterMultiplier.Value();
    ShippingSpeed.SetValue(GetShippingSpeed(level));
    Speed.SetValue(GetSpeed(level));
    CapacityPerSecond.SetValue(GetCapacityPerSecond(level, booster));
    // Must precede CapacityOfOne, which divides by the value set here.
    Cranes.SetValue(GetCranes(level));
    CapacityOfAll.SetValue(GetCapacityOfAll(level, booster));
    CapacityOfOne.SetValue(GetCapacityOfOne(level, booster));
    BaseTotalTransport.SetValue(GetTotalTransport(level, booster));
    TotalTransport.SetValue(BaseTotalTransport.Value() * Multiplier());
    // The "real" figures count only what moves without the player, so they are zero unless
    // automated.
    RealTotalTransport.SetValue(IsAutomated() ? TotalTransport.Value() : 0);
    BaseRealTotalTransport.SetValue(IsAutomated() ? BaseTotalTransport.Value() : 0);
    CycleTime.SetValue(GetCycleTime(level, booster));
}

const AssemblyCraneCalculator& AssemblyCrane::Calculator() const {
    return CompanySettings().GetAssemblyCraneCalculator();
}

// The number of milestones reached picks the entry: with milestones 10, 50, 100 and workers 2, 3,
// 4, level 60 has reached two and gets 3. Past the end of the list the last entry holds.
int AssemblyCrane::GetCranes(int level) const {
    const std::vector<int>& workers = Calculator().workers;
    const auto reached = std::ranges::count_if(Calculator().MilestoneRanges(), [level](int at) { return at <= level; });
    if (reached == 0 || workers.empty()) return 1;
    return std::clamp(workers[std::min(reached, std::ssize(workers)) - 1], 1, GetMaxCranes());
}

float AssemblyCrane::GetSpeed(int level) const { return Calculator().GetSpeed(ManageableID().factoryIndex, level); }

float AssemblyCrane::GetShippingSpeed(int) const { return ShipRoundTripSeconds; }

BigValue AssemblyCrane::GetCapacityPerSecond(int level, float boosterMultiplier) const {
    return Calculator().GetCapacityPerSecond(ManageableID().factoryIndex, level) *
           CombinedBonuses().LoadingSpeedMultiplier() * boosterMultiplier;
}

BigValue AssemblyCrane::GetCapacityOfAll(int level, float boosterMultiplier) const {
    return Calculator().GetCapacity(ManageableID().factoryIndex, level) * CombinedBonuses().CapacityMultiplier() *
           boosterMultiplier;
}

BigValue AssemblyCrane::GetCapacityOfOne(int level, float boosterMultiplier) const {
    return GetCapacityOfAll(level, boosterMultiplier) / std::max(Cranes.Value(), 1);
}

// The loading time counts twice, plus the travel: 200 at 50 a second is 4 seconds, and distance
// 1.5 at speed 0.5 is 3, so a cycle takes 11. The booster scales capacity and rate alike and
// cancels out here.
float AssemblyCrane::GetCycleTime(int level, float boosterMultiplier) const {
    const float loadingTime = BigValue::Percentage(GetCapacityOfAll(level, boosterMultiplier),
                                                   GetCapacityPerSecond(level, boosterMultiplier));
    return 2 * loadingTime + AverageDistance / GetSpeed(level);
}

// Per second. Since the cycle does not depend on the booster, doubling the booster doubles this.
BigValue AssemblyCrane::GetTotalTransport(int level, float boosterMultiplier) const {
    return GetCapacityOfAll(level, boosterMultiplier) / GetCycleTime(level, boosterMultiplier);
}
