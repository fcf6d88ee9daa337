#pragma once

#include "engine/scene/Component.h"

class IslandDetailsContainer;

// An island's look while it has a certain number of lines. Its length and its track are in the SiteLayout.
class IslandViewVariant : public Component {
    REFLECTED(IslandViewVariant);

    void ShowTrackLoop();
    // Props at or beyond the threshold's z stay hidden.
    void SetDetailsActive(bool active);

    int SlotsInVariant = 0;

private:
    Ref<SceneObject> _propsThreshold;
    Ref<SceneObject> _trainTrackLoop;
    Ref<IslandDetailsContainer> _islandDetailsContainer;
};
