#pragma once

#include "world/region/AIslandView.h"

class Canvas;
class IslandDetailsContainer;
class IslandViewVariant;
class MeshRenderer;

// An island that is reached by a bridge, which grows while it is being unlocked. Locked lines show as empty slots.
class IslandView : public AIslandView {
    REFLECTED(IslandView);

    int IslandViewType() const override { return _islandType; }
    std::vector<Ref<AssemblyLineSlot>> AssemblySlots() const override;
    // By rising number of slots.
    const std::vector<Ref<IslandViewVariant>>& ViewVariants();

    void SetAssemblyLineUnlocked(int index, bool isUnlocked) override;
    void SetActiveVariant(int index) override;
    void SetDetailsActive(bool active) override;
    void SetCameraForCanvas(Camera* camera) override;

    void SetLockStatus(LockStatus status) override { SetIslandLockStatus(status); }
    void SetIslandLockStatus(LockStatus status) override;
    void SetIslandTrainStatus(LockStatus status, bool isLast) override;
    void SetTotalUnlockTime(TimeSpan total) override { _totalUnlockTime = total; }
    void SetRemainingTime(TimeSpan remaining) override;

private:
    void RefreshSlotProps(int index);

    int _islandType = 0;
    Ref<SceneObject> _content, _trainBridge, _trainBridgeAnimated;
    // Revealed through its fill.
    Ref<MeshRenderer> _bridgeAnimationRenderer;
    // Both by slot.
    std::vector<Ref<SceneObject>> _assemblyEmptySlot;
    std::vector<Ref<IslandDetailsContainer>> _emptySlotsPropsContainers;
    std::vector<Ref<Canvas>> _worldSpaceCanvases;

    std::vector<Ref<IslandViewVariant>> _viewVariantsArray;
    TimeSpan _totalUnlockTime;
    bool _detailsState = false;
};
