#pragma once

#include "economy/elements/IUnlockable.h"
#include "engine/scene/Component.h"

class FactoryBuildingVisuals;

namespace MarrokScripts::View {

// Swaps the sibling line's building to the model of its level: with the animated change when the level differs
// from the last one shown or when the first build is to be shown off, else at once.
class BuildingVisualsAnimation : public Component {
    REFLECTED(BuildingVisualsAnimation);

    void SetLevel(int level);
    void Reset();
    void Disable();
    void RefreshLockStatus(LockStatus lockStatus);

    Ref<FactoryBuildingVisuals> buildingVisuals;
    bool AnimatesFirstBuild() const { return _animateFirstBuild; }
    void SetAnimateFirstBuild(bool animate) { _animateFirstBuild = animate; }

private:
    bool _animateFirstBuild = false;
    // Set again by a reset; nothing reads it.
    bool _firstAnimation = true;
    // -1 while no level has been shown.
    int _lastBuildLevel = -1;
};

// A barn that shows as many products as it holds: its children, in order.
class BarnProducts : public Component {
    REFLECTED(BarnProducts);

    void SetNumActiveProducts(int count);
    int MaxProducts() const { return Node().ChildCount(); }
};

}  // namespace MarrokScripts::View
