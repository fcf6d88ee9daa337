/*
 * Chooses between an animated and an immediate change of a building's model by comparing the
 * requested level with the last one. Reset and Disable both forget that level but leave opposite
 * wishes for animating the first build. The barn beside it simply shows its first children.
 */
#include "world/sibling/BuildingVisualsAnimation.h"

#include "engine/core/reflection/Describe.h"
#include "world/buildings/FactoryBuildingVisuals.h"

namespace MarrokScripts::View {

DESCRIBE(BuildingVisualsAnimation) {
    type.Base<Component>().Field("buildingVisuals", &BuildingVisualsAnimation::buildingVisuals);
}

void BuildingVisualsAnimation::SetLevel(int level) {
    // The first level after a reset counts as already shown: SetLevel(3) compares 3 with 3 and
    // swaps at once, unless the first build is to be animated.
    if (_lastBuildLevel == -1) _lastBuildLevel = level;
    if (buildingVisuals) {
        if (level != _lastBuildLevel || _animateFirstBuild) {
            buildingVisuals->UpdateVisuals(level);
        } else {
            buildingVisuals->UpdateVisualsImmediate(level);
        }
    }
    _lastBuildLevel = level;
}

void BuildingVisualsAnimation::Reset() {
    _lastBuildLevel = -1;
    _animateFirstBuild = true;
    _firstAnimation = true;
    if (buildingVisuals) buildingVisuals->Reset();
}

void BuildingVisualsAnimation::Disable() {
    _lastBuildLevel = -1;
    _animateFirstBuild = false;
    if (buildingVisuals) buildingVisuals->Reset();
}

void BuildingVisualsAnimation::RefreshLockStatus(LockStatus lockStatus) {
    // Other statuses leave the flag alone, so it survives the step from being for sale to being
    // unlocked.
    if (lockStatus == LockStatus::UnlockPossible) _animateFirstBuild = true;
}

DESCRIBE(BarnProducts) { type.Base<Component>(); }

void BarnProducts::SetNumActiveProducts(int count) {
    // A count of 2 shows children 0 and 1; zero hides them all, and a count above the number of
    // children shows them all.
    for (int i = 0; i < Node().ChildCount(); ++i) Node().Child(i).SetActive(i < count);
}

}  // namespace MarrokScripts::View
