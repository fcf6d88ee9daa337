/*
 * Measures each frame how far the camera is from the selected site along the secondary axis, then
 * sets the sheet's opacity and place from that distance.
 */
#include "world/decor/CameraFade.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"
#include "framework/systems/Systems.h"
#include "world/input/CameraSystem.h"

DESCRIBE(CameraFade) {
    type.Base<Component>()
        .Field("rangeMin", &CameraFade::_rangeMin)
        .Field("rangeMax", &CameraFade::_rangeMax)
        .Field("plusClipPlane", &CameraFade::_plusClipPlane)
        .Field("curve", &CameraFade::_curve)
        .Field("color", &CameraFade::_color);
}

void CameraFade::Start() {
    _sheet = Node().GetComponent<MeshRenderer>();
    _cameraSystem = Systems::Get<CameraSystem>();
}

void CameraFade::LateUpdate() {
    if (!_cameraSystem || !_cameraSystem->MainCam().GetCamera()) return;
    const float distance =
        std::abs(_cameraSystem->MainCam().SecondaryAxis() - _cameraSystem->GetSelectedSiteSecondaryAxis());
    SetAlpha(distance);
    SetPosition(distance);
}

void CameraFade::SetAlpha(float distance) {
    // With the default range, a distance of 95 enters the curve at 0.5. Beyond 150 the value
    // passes 1, as nothing clamps it here.
    const float alpha = distance <= _rangeMin ? 0 : _curve.Evaluate(ConvertToRange01(distance, _rangeMin, _rangeMax));
    _sheet->SetColor(_color.WithAlpha(alpha));
}

void CameraFade::SetPosition(float distance) {
    // The sheet is fully transparent this near, so it may stay where it was.
    if (distance <= _rangeMin) return;
    const Camera& camera = *_cameraSystem->MainCam().GetCamera();
    // Just past the near plane at the middle of the view; any nearer and it would be clipped.
    Node().SetPosition(camera.ViewportToWorldPoint({0.5f, 0.5f, camera.NearClipPlane() + _plusClipPlane}));
    Node().SetRotation(camera.Node().Rotation());
}
