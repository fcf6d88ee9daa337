#pragma once

#include "economy/elements/IUnlockable.h"
#include "engine/scene/Component.h"

class FactoryBuildingVisuals;

// Decides whether a level is shown at once, as when a club is loaded, or with a show, as when the player has paid for
// it.
class BuildingVisualsAnimation : public Component {
    REFLECTED(BuildingVisualsAnimation);

    // Level 0 has no building.
    void SetLevel(int level);
    // Both take the building away. After Reset the next one comes with a show, after Disable at once.
    void Reset() { Forget(true); }
    void Disable() { Forget(false); }
    void RefreshLockStatus(LockStatus lockStatus) { _animateFirstBuild |= lockStatus == LockStatus::UnlockPossible; }

protected:
    Ref<FactoryBuildingVisuals> _buildingVisuals;

private:
    void Forget(bool animateNext);

    bool _animateFirstBuild = false;
    int _lastBuildLevel = -1;
};
