/*
 * Places every tutorial message by asking the open top HUD for its position and pivot, and falls
 * back on the last answer when no such window is found.
 */
#include "tutorial/overlay/TutorialMessageTopHudPosition.h"

#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "ui/hud/top/TopHudView.h"

DESCRIBE(TutorialMessageTopHudPosition) { type.Base<ITutorialMessagePlacementPicker>(); }

TutorialMessagePlacementData TutorialMessageTopHudPosition::GetPositionAndPivot(TutorialMessagePlacementEnum) {
    if (const auto hud = TutorialWindows::Find<ITopHudView>()) {
        const auto [position, pivot] = hud->GetPositionAndPivot();
        _lastValidPlacementData = {position, pivot};
    } else {
        BridgeLog::LogError("Top hud should be opened for tutorial window to get valid position but it wasn't",
                            LogMessageType::GAME_FLOW);
    }
    // Until a HUD has been found once, this is still the member as it was constructed.
    return _lastValidPlacementData;
}
