#pragma once

#include "engine/render/mesh/MeshHandle.h"
#include "engine/scene/Component.h"

class MeshRenderer;

// The strip of light round a podium that fills during a dance. A boosted stage has a double one.
class StagePodiumLine : public Component {
    REFLECTED(StagePodiumLine);

    void SetProgress(float normalizedProgress);
    void ToggleBoostEffect(bool active);

private:
    Ref<MeshRenderer> _meshRenderer;
    MeshHandle _singleProgressBarModel;
    MeshHandle _doubleProgressBarModel;
    Color _normalColor;
    Color _boostedColor;
};
