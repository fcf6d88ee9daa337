/*
 * Draws the bar, its money pile and the waiters, one slot per train index. SetLocomotivePrefab
 * creates the slots, as many as there are cargo labels, so calls that come before it find no place
 * and draw no waiter. Cargo and the unloading flag are kept in the slot, the capacity once for
 * all, and ShowCargo turns them into the label and the tray. Slot 0 is the head waiter, who alone
 * takes taps and carries the looped sound.
 */
#include "world/bar/BarTransportView.h"

#include "engine/core/reflection/Describe.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/settings/GameSettings.h"
#include "world/bar/TractorLoadingVisuals.h"
#include "world/biome/LurvanAssetsSettings.h"
#include "world/buildings/BarVisuals.h"
#include "world/buildings/BuildingVisualsAnimation.h"
#include "world/input/RaycastDispatcher.h"
#include "world/props/CargoLabel.h"
#include "world/props/LeveledProps.h"
#include "world/props/RendererableVisibilityComponent.h"

namespace {
// The part is capped at the whole, so 15 of 10 counts as 10 of 10. A whole of 0 or less gives 0
// and is never divided by.
float ShareOf(BigValue part, BigValue whole) {
    return whole > 0 ? BigValue::Percentage(BigValue::Min(part, whole), whole) : 0;
}
}  // namespace

DESCRIBE(BarTransportView) {
    type.Base<TransportView>()
        .Field("waitersParent", &BarTransportView::_waitersParent)
        .Field("cargoLabels", &BarTransportView::_cargoLabels)
        .Field("sound", &BarTransportView::_sound);
}

void BarTransportView::SetBuildingVisuals(BiomeCategoryEnum biome) {
    PlaceBuildingVisuals(GameSettings::GetSetting<LurvanAssetsSettings>()->GetBarVisuals(biome));
    // Looked up again each time, because the pile is part of the building just placed. It stays
    // null when there is no building or the building has no pile, and SetMoneyProgress then does
    // nothing.
    _moneyPile =
        _buildingVisualsAnimation ? _buildingVisualsAnimation->GetComponentInChildren<LeveledProps>(true) : nullptr;
}

void BarTransportView::SetMoneyProgress(BigValue cargo) {
    // With a tray of 50 the pile is full at 500, and 250 shows it half grown.
    if (_moneyPile) _moneyPile->SetProgress(ShareOf(cargo, _capacity * CapacityMultiplier));
}

void BarTransportView::SetLevel(int trainIdx, int level) {
    if (trainIdx == 0) SetBuildingLevel(level);
}

void BarTransportView::SetLocomotivePrefab(int trainIdx, const Ref<TrainCartView>& original) {
    // Slots that already exist keep their waiters; only missing ones are added.
    _waiters.resize(_cargoLabels.size());
    // The former waiter goes back to the pool before a new one takes the slot. A null template
    // therefore just empties the slot.
    ResetLocomotivePrefab(trainIdx);
    if (!HasPlaceFor(trainIdx) || !original) return;

    const Ref<TrainCartView> waiter = ExtensionMethodsPoolManager::GetPoolObject(original, _waitersParent);
    // Cargo and the unloading flag start afresh, so nothing of the former waiter carries over.
    _waiters[trainIdx] = {.original = original, .instance = waiter};
    waiter->GetComponentInChildren<RendererableVisibilityComponent>(true)->SetRenderable(this);
    _cargoLabels[trainIdx]->Reset();
    _cargoLabels[trainIdx]->SetTarget(&waiter->GetComponentInChildren<TractorCurrencyLabelPoint>(true)->Node());

    // Only the head waiter is sent off by a tap.
    const auto dispatcher = waiter->GetComponentInChildren<RaycastDispatcher>(true);
    // Set for every index, not just switched off, because a pooled figure may have served in
    // another slot before.
    dispatcher->Node().SetActive(trainIdx == 0);
    if (trainIdx != 0) return;
    _tapElementRaycastDispatcher = dispatcher;
    _locomotiveDisposable = dispatcher->DispatchRaycastAction.Subscribe([this] { TapAssemblyElement(); });
}

void BarTransportView::ResetLocomotivePrefab(int trainIdx) {
    if (!HasPlaceFor(trainIdx)) return;
    if (trainIdx == 0) {
        // The tap is unsubscribed before the figure returns to the pool; otherwise a tap on it in
        // its next use would still send off this train.
        _locomotiveDisposable.Dispose();
        _tapElementRaycastDispatcher = nullptr;
    }
    // The slot is emptied first, and the template goes along to tell the pool where the figure
    // belongs.
    const Waiter leaving = std::exchange(_waiters[trainIdx], {});
    ExtensionMethodsPoolManager::Recycle(leaving.instance, leaving.original);
    if (_cargoLabels[trainIdx]) _cargoLabels[trainIdx]->SetTarget({});
}

Ref<TrainCartView> BarTransportView::TryGetTrain(int trainIdx) const {
    return HasPlaceFor(trainIdx) ? _waiters[trainIdx].instance : nullptr;
}

Ref<SceneObject> BarTransportView::AssemblyLocomotiveTransform() const {
    return TryGetTrain(0) ? &TryGetTrain(0)->Node() : nullptr;
}

void BarTransportView::SetCargo(int trainIdx, BigValue cargo) {
    if (!HasPlaceFor(trainIdx)) return;
    _waiters[trainIdx].cargo = cargo;
    ShowCargo(trainIdx);
}

void BarTransportView::SetCapacity(int trainIdx, BigValue capacity) {
    // One value for all waiters and the money pile; the last call wins. Only the given waiter is
    // redrawn here, and the pile waits for the next SetMoneyProgress.
    _capacity = capacity;
    ShowCargo(trainIdx);
}

void BarTransportView::ShowCargo(int trainIdx) {
    // Covers both an index without a slot and a slot without a waiter.
    if (!TryGetTrain(trainIdx)) return;
    const Waiter& waiter = _waiters[trainIdx];
    _cargoLabels[trainIdx]->SetText(waiter.cargo);
    waiter.instance->LoadingVisuals().SetLoadingProgress(ShareOf(waiter.cargo, _capacity), waiter.unloading);
}

void BarTransportView::UpdateCargo() {
    for (int i = 0; i < std::ssize(_waiters); ++i) ShowCargo(i);
}

void BarTransportView::SetStatus(int trainIdx, TrainStatus status) {
    // Only stored here; the tray takes it up with the next ShowCargo.
    if (HasPlaceFor(trainIdx)) _waiters[trainIdx].unloading = status == TrainStatus::Unloading;
    if (trainIdx == 0) SetIsTapInteractive(status == TrainStatus::Davo);
}

void BarTransportView::SetTrainTrackPosition(int trainIdx, const TrainTrack& track, float distance) {
    if (const Ref<TrainCartView> waiter = TryGetTrain(trainIdx))
        waiter->SetTrackPoint(track.GetCurvePointFromDistance(distance, waiter->GetLength()));
}

void BarTransportView::SetPlaySounds(bool play) {
    play ? _noise.StartLoop(_sound, AssemblyLocomotiveTransform()) : _noise.StopLoop();
}

void BarTransportView::SetIsRendererVisible(bool visible) {
    TransportView::SetIsRendererVisible(visible);
    // Brings every label and tray up to date from the stored amounts.
    if (visible) UpdateCargo();
}
