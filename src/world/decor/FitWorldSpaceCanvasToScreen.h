#pragma once

#include "engine/scene/Component.h"

class Camera;
class RectTransform;

// Shrinks a canvas in the world that would stick out over the screen's left edge.
class FitWorldSpaceCanvasToScreen : public Component {
    REFLECTED(FitWorldSpaceCanvasToScreen);

    void Fit();

private:
    void Update() override { Fit(); }

    // The pixels left free at the edge.
    float _bound = 20;
    Ref<RectTransform> _rectTransform;
    // The main one, unless given.
    Ref<Camera> _camera;
};
