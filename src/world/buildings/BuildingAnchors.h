#pragma once

#include <vector>

#include "engine/scene/Component.h"

class MeshRenderer;

// The places in a building's model that its view needs to know.

class DanceStageAnchors : public Component {
    REFLECTED(DanceStageAnchors);

    Ref<SceneObject> DancerAnchor;
    Ref<SceneObject> TableAnchor;
    std::vector<Ref<SceneObject>> ClientAnchors;
    // Shows the stage's own sign.
    Ref<MeshRenderer> Emblem;
};

class BarAnchors : public Component {
    REFLECTED(BarAnchors);

    Ref<SceneObject> BartenderAnchor;
};

class VaultAnchors : public Component {
    REFLECTED(VaultAnchors);

    Ref<SceneObject> Door;
};
