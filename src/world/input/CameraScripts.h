#pragma once

#include "engine/scene/Component.h"

class CameraSystem;

// Lets a scene's bindings reach the camera system without creating it.
class CameraSystemIndirectControlScript : public Component {
    REFLECTED(CameraSystemIndirectControlScript);

    Ref<CameraSystem> GetCameraSystem() const;
};

// A mark in the scene that the main camera can be put on.
class CameraSnapToTransformScript : public Component {
    REFLECTED(CameraSnapToTransformScript);

    void SnapCamera(float z);
};
