#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

class CameraSystem;
class MeshRenderer;

// A sheet just in front of the camera that hides the emptiness between the clubs: the further the camera is from the
// selected one, the darker.
class CameraFade : public Component {
    REFLECTED(CameraFade);

    void SetAlpha(float distance);
    void SetPosition(float distance);
    static float ConvertToRange01(float value, float min, float max) { return (value - min) / (max - min); }

private:
    void Start() override;
    void LateUpdate() override;

    float _rangeMin = 40;
    float _rangeMax = 150;
    float _plusClipPlane = 1;
    Curve _curve = Curve::EaseInOut();
    Color _color = Color::Black();

    Ref<MeshRenderer> _sheet;
    Ref<CameraSystem> _cameraSystem;
};
