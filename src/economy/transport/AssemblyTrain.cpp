/*
 * Keeps a train's figures and passes orders to its state machine, which does the driving.
 * InitTrain has to come first: until it has laid the track, ticks, taps and track changes do
 * nothing. RecalculateStats publishes figures built from the calculator, the bonuses and the
 * booster, and the getters compute the same for a given level without publishing. The main train
 * also hands its level and its cash points to the bonus trains.
 */
#include "economy/transport/AssemblyTrain.h"

#include "config/DebugSettings.h"
#include "economy/calculators/AssemblyTrainCalculator.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/ManagerBonuses.h"
#include "economy/site/AssemblyIsland.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/TrainStateMachine.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"

namespace {

constexpr float LoopDistanceWithoutSite = 100;

}  // namespace

DESCRIBE(AssemblyTrain) {
    type.Base<AssemblyElement>()
        .Field("prefabName", &AssemblyTrain::prefabName)
        .Field("cartPrefabName", &AssemblyTrain::cartPrefabName)
        .Field("locomotivePrefabName", &AssemblyTrain::locomotivePrefabName)
        .Field("LocomotiveLength", &AssemblyTrain::LocomotiveLength)
        .Field("CartLength", &AssemblyTrain::CartLength)
        .Field("startOffset", &AssemblyTrain::startOffset)
        .Field("_trainStateMachine", &AssemblyTrain::_trainStateMachine);
}

AssemblyTrain::AssemblyTrain() : AssemblyElement(AssemblyType::Train, 1) {}

AssemblyTrain::~AssemblyTrain() = default;

void AssemblyTrain::ReassignId(const AssemblyElementId& siteId) {
    SetId(AssemblyElementId::OfTrain(siteId.company, siteId.factoryIndex));
}

void AssemblyTrain::InitTrain(AssemblySite& site, MoveAxis mainAxis) {
    _site = &site;
    _debugSettings = GameSettings::GetSetting<DebugSettings>();
    InitUpgrades();
    // With the site bound, the main train's present level now reaches the bonus trains too.
    SetLevel(Level().Value(), 1);
    if (!_trainStateMachine) return BridgeLog::LogError(IdText() + " have not set TrainStateMachine");

    // From here on the train counts as started, since the other methods test _trainTrack.
    // Activation comes last because it goes through the machine that InitTrainFSM has set up.
    _trainTrack = _trainStateMachine->CreateTrack(site.Layout());
    _trainStateMachine->InitTrainFSM(*this, mainAxis);
    ManuallyActivateTrain();
}

// Before the start there is only a level to put back. Bonus trains follow to level 1, but only
// this train's own machine is reset.
void AssemblyTrain::Reset() {
    SetLevel(1, 1);
    if (_trainTrack) _trainStateMachine->Reset();
}

void AssemblyTrain::ConfigureTrack() {
    if (_trainTrack) _trainStateMachine->ConfigureTrack();
}

void AssemblyTrain::UpdateTick(float timeDelta) {
    // The track is tested first because _debugSettings is null until InitTrain, which sets it
    // before laying the track.
    if (_trainTrack && !_debugSettings->manualTrainControl) _trainStateMachine->UpdateTick(timeDelta);
}

bool AssemblyTrain::ManuallyActivateTrain() {
    if (!_trainTrack || _trainStateMachine->waitForAssemblyLine || CurrentStatus.Value() != TrainStatus::Davo)
        return false;
    ChangeTrainState(TrainStatus::Moving);
    return true;
}

void AssemblyTrain::ChangeTrainState(TrainStatus status) {
    if (_trainStateMachine) _trainStateMachine->ChangeTrainState(status);
}

void AssemblyTrain::GetCashParticleFromLine(Vector3 point) {
    if (_trainStateMachine) _trainStateMachine->cashParticlePosition = point;
    if (!_site || &_site->GetAssemblyTrain() != this) return;
    // A line's view does not know which waiter has come.
    for (const auto& train : _site->GetBonusAssemblyTrains()) train->GetCashParticleFromLine(point);
}

// Bonus trains change before the main one. They fail the test themselves, so the call goes no
// deeper.
void AssemblyTrain::SetLevel(int level, float multiplier) {
    if (_site && &_site->GetAssemblyTrain() == this)
        for (const auto& train : _site->GetBonusAssemblyTrains()) train->SetLevel(level, multiplier);
    AssemblyElement::SetLevel(level, multiplier);
}

void AssemblyTrain::SetActiveManager(std::shared_ptr<Manager> manager) {
    AssemblyElement::SetActiveManager(std::move(manager));
    if (GetActiveManager()) ManuallyActivateTrain();
}

void AssemblyTrain::RecalculateStats(int level) {
    const float booster = BoosterMultiplier.Value();
    NumCars.SetValue(GetNumCars(level));
    CapacityPerSecond.SetValue(GetCapacityPerSecond(level, booster));
    Speed.SetValue(GetSpeed(level));
    Capacity.SetValue(GetCapacity(level, booster));
    // Without a site the transport figures and the cycle time keep their last values.
    if (!_site) return;

    BaseTotalTransport.SetValue(GetTotalTransport(level, booster));
    TotalTransport.SetValue(BaseTotalTransport.Value() * Multiplier());
    RealTotalTransport.SetValue(IsAutomated() ? TotalTransport.Value() : 0);
    RealBaseTotalTransport.SetValue(IsAutomated() ? BaseTotalTransport.Value() : 0);
    CycleTime.SetValue(GetTotalTravelTime(level, booster));
}

const AssemblyTrainCalculator& AssemblyTrain::Calculator() const {
    return CompanySettings().GetAssemblyTrainCalculator();
}

int AssemblyTrain::GetNumCars(int level) const { return Calculator().GetCarNum(ManageableID().factoryIndex, level); }

float AssemblyTrain::GetSpeed(int level) const { return Calculator().GetSpeed(ManageableID().factoryIndex, level); }

BigValue AssemblyTrain::GetCapacity(int level, float boosterValue) const {
    return Calculator().GetCapacity(ManageableID().factoryIndex, level) * CombinedBonuses().CapacityMultiplier() *
           Multiplier() * boosterValue;
}

BigValue AssemblyTrain::GetCapacityPerSecond(int level, float boosterValue) const {
    return Calculator().GetCapacityPerSecond(ManageableID().factoryIndex, level) *
           CombinedBonuses().LoadingSpeedMultiplier() * boosterValue;
}

// Prefers the laid track, then the cached length. With neither, it estimates the way out and back:
// a last unlocked line at distance 150 gives 300.
float AssemblyTrain::GetTotalLoopDistance() const {
    if (_trainTrack && _trainTrack->GetTotalDistance() > 0) return _trainTrack->GetTotalDistance();
    if (lastCachedLoopDistance > 0) return lastCachedLoopDistance;
    if (!_site) return LoopDistanceWithoutSite;
    const AssemblyLine* last = _site->GetLastUnlockedLine();
    return 2 * (last ? last->TotalDistance : _site->GetLastUnlockedIsland().TotalIslandDistance());
}

// The load is taken on once and put down once, hence twice the loading time. A loop of 200 at
// speed 10, with capacity 100 and a rate of 20, takes 200 / 10 + 2 * 5 = 30 seconds. The booster
// scales capacity and rate alike, so it cancels out here.
float AssemblyTrain::GetTotalTravelTime(int level, float boosterValue) const {
    const float loadingTime =
        BigValue::Percentage(GetCapacity(level, boosterValue), GetCapacityPerSecond(level, boosterValue));
    return GetTotalLoopDistance() / GetSpeed(level) + 2 * loadingTime;
}

// With 3 cars in the example above: 100 * 3 / 30 = 10 per second.
BigValue AssemblyTrain::GetTotalTransport(int level, float boosterValue) const {
    return GetCapacity(level, boosterValue) * GetNumCars(level) / GetTotalTravelTime(level, boosterValue);
}
