#pragma once

#include "tutorial/overlay/ITutorialMessage.h"

// The plainest picker: every message hangs under the top HUD.
class TutorialMessageTopHudPosition : public ITutorialMessagePlacementPicker {
    REFLECTED(TutorialMessageTopHudPosition);

    TutorialMessagePlacementData GetPositionAndPivot(TutorialMessagePlacementEnum placement) override;

private:
    TutorialMessagePlacementData _lastValidPlacementData;
};
