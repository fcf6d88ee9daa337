#pragma once

#include "engine/scene/Component.h"

// Keeps its object parallel to the screen, or else looking at the camera.
class FaceCamera : public Component {
    REFLECTED(FaceCamera);

    bool OnlyShows() const override { return true; }

    bool ScreenUp = true;

private:
    void Start() override;
    void Update() override;

    Ref<SceneObject> _cameraTransform;
};
