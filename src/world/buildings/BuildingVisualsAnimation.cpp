/*
 * Compares each level with the last one given to choose between an animated update and an
 * immediate one, until Forget clears that memory.
 */
#include "world/buildings/BuildingVisualsAnimation.h"

#include "engine/core/reflection/Describe.h"
#include "world/buildings/FactoryBuildingVisuals.h"

DESCRIBE(BuildingVisualsAnimation) {
    type.Base<Component>().Field("buildingVisuals", &BuildingVisualsAnimation::_buildingVisuals);
}

void BuildingVisualsAnimation::SetLevel(int level) {
    if (level == 0) return;
    // -1 means no level yet: -1 to 3 is no change, 3 to 4 is.
    const bool changed = _lastBuildLevel != -1 && _lastBuildLevel != level;
    _lastBuildLevel = level;
    if (!_buildingVisuals) return;
    if (changed || _animateFirstBuild) {
        _buildingVisuals->UpdateVisuals(level);
    } else {
        _buildingVisuals->UpdateVisualsImmediate(level);
    }
}

void BuildingVisualsAnimation::Forget(bool animateNext) {
    _lastBuildLevel = -1;
    _animateFirstBuild = animateNext;
    if (_buildingVisuals) _buildingVisuals->Reset();
}
