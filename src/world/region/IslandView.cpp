/*
 * Shows an island through one of several variants, with empty slots for locked lines and a bridge
 * for the train. The details flag is remembered in _detailsState, because hidden variants and
 * slots are skipped when it changes and receive it when they are shown. The variants are looked up
 * once and sorted, and the variant index refers to that order.
 */
#include "world/region/IslandView.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "world/region/AssemblyLineSlot.h"
#include "world/region/IslandDetailsContainer.h"
#include "world/region/IslandViewVariant.h"

DESCRIBE(IslandView) {
    using Self = IslandView;
    type.Base<AIslandView>()
        .Field("IslandType", &Self::_islandType)
        .Field("content", &Self::_content)
        .Field("trainBridge", &Self::_trainBridge)
        .Field("trainBridgeAnimated", &Self::_trainBridgeAnimated)
        .Field("bridgeAnimationRenderer", &Self::_bridgeAnimationRenderer)
        .Field("AssemblyEmptySlot", &Self::_assemblyEmptySlot)
        .Field("emptySlotsPropsContainers", &Self::_emptySlotsPropsContainers)
        .Field("worldSpaceCanvases", &Self::_worldSpaceCanvases);
}

std::vector<Ref<AssemblyLineSlot>> IslandView::AssemblySlots() const {
    return GetComponentsInChildren<AssemblyLineSlot>();
}

const std::vector<Ref<IslandViewVariant>>& IslandView::ViewVariants() {
    if (_viewVariantsArray.empty()) {
        _viewVariantsArray = GetComponentsInChildren<IslandViewVariant>(true);
        // Variants with 3, 1 and 2 slots end up at indexes 2, 0 and 1; those with equal counts
        // keep the order in which they were found.
        std::ranges::stable_sort(_viewVariantsArray, {}, [](const auto& variant) { return variant->SlotsInVariant; });
    }
    return _viewVariantsArray;
}

void IslandView::SetAssemblyLineUnlocked(int index, bool isUnlocked) {
    // Without an active variant the slot count is unknown and the call does nothing, so
    // SetActiveVariant has to come first.
    const auto shown =
        std::ranges::find_if(ViewVariants(), [](const auto& variant) { return variant->Node().ActiveSelf(); });
    if (shown == ViewVariants().end() || index >= std::ssize(_assemblyEmptySlot)) return;
    // In a variant with two slots, index 2 stays hidden even while its line is locked.
    _assemblyEmptySlot[index]->SetActive(!isUnlocked && index < (*shown)->SlotsInVariant);
    RefreshSlotProps(index);
}

void IslandView::RefreshSlotProps(int index) {
    // A hidden slot is left out here; SetAssemblyLineUnlocked calls this again after showing it.
    // The index must already be within _assemblyEmptySlot, while the props list may be shorter.
    if (index < std::ssize(_emptySlotsPropsContainers) && _assemblyEmptySlot[index]->ActiveSelf())
        _emptySlotsPropsContainers[index]->SetDetailsActive(_detailsState);
}

void IslandView::SetActiveVariant(int index) {
    const auto& variants = ViewVariants();
    for (int i = 0; i < std::ssize(variants); ++i) {
        variants[i]->Node().SetActive(i == index);
        // The variant may have been hidden when the flag last changed, so it is brought up to date
        // as it appears.
        if (i == index) variants[i]->SetDetailsActive(_detailsState);
    }
}

void IslandView::SetDetailsActive(bool active) {
    _detailsState = active;
    for (const Ref<IslandViewVariant>& variant : ViewVariants()) {
        if (variant->Node().ActiveInHierarchy()) variant->SetDetailsActive(active);
    }
    for (int i = 0; i < std::ssize(_assemblyEmptySlot); ++i) RefreshSlotProps(i);
}

void IslandView::SetCameraForCanvas(Camera* camera) {
    for (const Ref<Canvas>& canvas : _worldSpaceCanvases) canvas->SetWorldCamera(camera);
}

void IslandView::SetIslandLockStatus(LockStatus status) {
    // The content is there from the moment unlocking is possible, before the island is open.
    _content->SetActive(status != LockStatus::Locked && status != LockStatus::PrestigeLocked);
}

void IslandView::SetIslandTrainStatus(LockStatus status, bool) {
    _trainBridge->SetActive(status == LockStatus::Unlocked);
    _trainBridgeAnimated->SetActive(status == LockStatus::DuringUnlock);
    // Told to all variants, hidden ones included, so a later change of variant needs no new call.
    for (const Ref<IslandViewVariant>& variant : ViewVariants()) variant->ShowTrackLoop();
}

void IslandView::SetRemainingTime(TimeSpan remaining) {
    const double total = _totalUnlockTime.TotalSeconds();
    // With a total of 60 seconds and 15 remaining the fill is 0.75. A total of zero counts as
    // finished, which also avoids dividing by zero.
    _bridgeAnimationRenderer->SetFill(total > 0 ? static_cast<float>(1 - remaining.TotalSeconds() / total) : 1);
}
