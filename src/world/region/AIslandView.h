#pragma once

#include "ui/binding/View.h"
#include "world/elements/ElementContracts.h"

class AssemblyLineSlot;

// The ground of one island, with a slot for each of its lines. A view overrides what it has a look for.
class AIslandView : public View, public IUnlockableView {
    REFLECTED(AIslandView);

    // A set of bits; see AssetContainer::GetIslandByType.
    virtual int IslandViewType() const = 0;
    virtual std::vector<Ref<AssemblyLineSlot>> AssemblySlots() const = 0;
    std::vector<Vector3> GetSlotsPositions() const;

    virtual void SetAssemblyLineUnlocked(int index, bool isUnlocked) {}
    virtual void SetIslandLockStatus(LockStatus status) {}
    virtual void SetIslandTrainStatus(LockStatus status, bool isLast) {}
    virtual void SetActiveVariant(int index) {}
    virtual void SetDetailsActive(bool active) {}
    virtual void SetCameraForCanvas(Camera* camera) {}
    // Both at the present rank.
    virtual void SetIsLastIsland(bool isLast) {}
    virtual void SetNumUnlockedSlots(int numSlots) {}
};
