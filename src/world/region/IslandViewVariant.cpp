/*
 * Shows the track loop and the props of one look of an island, using objects that the described
 * fields supply. A prop's place along z decides whether it may show at all.
 */
#include "world/region/IslandViewVariant.h"

#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "world/region/IslandDetailsContainer.h"

DESCRIBE(IslandViewVariant) {
    using Self = IslandViewVariant;
    type.Base<Component>()
        .Field("SlotsInVariant", &Self::SlotsInVariant)
        .Field("PropsThreshold", &Self::_propsThreshold)
        .Field("trainTrackLoop", &Self::_trainTrackLoop)
        .Field("islandDetailsContainer", &Self::_islandDetailsContainer);
}

void IslandViewVariant::ShowTrackLoop() {
    // A variant without a loop logs its node path and switches nothing on.
    if (!_trainTrackLoop) return BridgeLog::LogError(Node().Path(), LogMessageType::FILELOADING);
    _trainTrackLoop->SetActive(true);
}

void IslandViewVariant::SetDetailsActive(bool active) {
    // With the threshold at z 40, a prop at 39.5 follows the flag, while one at 40 is switched off
    // either way.
    const float threshold = _propsThreshold->Position().z;
    _islandDetailsContainer->Foreach(
        [=](SceneObject& detail) { detail.SetActive(active && detail.Position().z < threshold); });
}
