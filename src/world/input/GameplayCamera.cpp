/*
 * Places the camera along a site's axes and turns screen points into points on the ground. A
 * CameraState is read from the camera, eased towards a target state and written back through
 * SetPosition and SetFieldOfView. The offsets of the shared set-up are applied in SetPosition, so
 * a change to them shows at the next placement.
 */
#include "world/input/GameplayCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "framework/log/BridgeLog.h"

Vector3 ClickerMath::TouchLocationOnGroundPlane(const Camera& camera, Vector2 screenPoint, float planeHeight) {
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    // A level ray never meets the plane, and dividing by its zero slope would give an infinite
    // distance, so the ray's origin stands in.
    if (Math::Approximately(ray.direction.y, 0)) return ray.origin;
    // From height 50 with a slope of -0.5, the plane at 0 is reached at (0 - 50) / -0.5 = 100
    // along the ray.
    return ray.PointAt((planeHeight - ray.origin.y) / ray.direction.y);
}

GameplayCamera::Setup& GameplayCamera::SharedSetup() { return Engine::Get<Setup>(); }

void GameplayCamera::LogCurrentOffsetValues() {
    const Setup& setup = SharedSetup();
    BridgeLog::Log(Strings::Format(
        "Height offset: {0}, secondary axis offset: {1},\nhorizontal angle offset: {2}, vertical angle offset: {3}",
        setup.CameraStateSetupPositionOffset.Height, setup.CameraStateSetupPositionOffset.SecondaryAxis,
        setup.CameraStateSetupAngleOffset.y, setup.CameraStateSetupAngleOffset.x));
}

GameplayCamera::GameplayCamera(const Ref<Camera>& camera, MoveAxis primaryAxis)
    : camera(camera), primaryAxis(primaryAxis) {
    // The first child with the tag wins. Without one, uiCamera stays empty and SetFieldOfView
    // leaves it out.
    for (const Ref<Camera>& below : camera->GetComponentsInChildren<Camera>())
        if (!uiCamera && below->Node().Tag() == "UICamera") uiCamera = below;
    // SetPosition writes this angle back at each placement, so it must be recorded before the
    // first one or the camera would lose its rotation. The set-up is shared, so the camera built
    // last decides it.
    SharedSetup().CameraStateSetupAngleOffset = SharedSetup().DefaultCameraAngle = Transform().EulerAngles();
}

void GameplayCamera::SetActive(bool active) {
    if (camera) camera->SetEnabled(active);
}

void GameplayCamera::SetPosition(float primary, float secondary, float height) {
    const GameAxisVector& offset = SharedSetup().CameraStateSetupPositionOffset;
    const GameAxisVector position(primaryAxis, primary + offset.PrimaryAxis, height + offset.Height,
                                  secondary + offset.SecondaryAxis);
    Transform().SetPosition(position.Vector());
    Transform().SetEulerAngles(SharedSetup().CameraStateSetupAngleOffset);
}

void GameplayCamera::SetFieldOfView(float degrees) {
    camera->SetFieldOfView(degrees);
    if (uiCamera) uiCamera->SetFieldOfView(degrees);
}

Vector3 GameplayCamera::GroundDisplacement(Vector2 from, Vector2 to) const {
    // Both points go through the camera's present pose, so a level shift of the camera during a
    // drag cancels out of the difference.
    return ClickerMath::TouchLocationOnGroundPlane(*camera, to) -
           ClickerMath::TouchLocationOnGroundPlane(*camera, from);
}

void CameraState::SetFromCamera(const GameplayCamera& camera) {
    SecondaryAxis = camera.SecondaryAxis();
    Height = camera.Height();
    PrimaryAxis = camera.PrimaryAxis();
    FOV = camera.FieldOfView();
}

void CameraState::LerpTowards(const CameraState& target, float pct) {
    // From 0 towards a target of 10 with an offset of 4, a pct of 0.5 gives 7. This state's own
    // offset plays no part.
    SecondaryAxis = Math::Lerp(SecondaryAxis, target.SecondaryAxis + target.SecondaryAxisOffset, pct);
    Height = Math::Lerp(Height, target.Height, pct);
    PrimaryAxis = Math::Lerp(PrimaryAxis, target.PrimaryAxis, pct);
    // With a pct of 0.5, a field of view of 13 goes a quarter of the way to 17, to 14.
    FOV = Math::Lerp(FOV, target.FOV, pct * 0.5f);
}

void CameraState::UpdateCamera(GameplayCamera& camera) const {
    camera.SetPosition(PrimaryAxis, SecondaryAxis, Height);
    camera.SetFieldOfView(FOV);
}

Vector3 CameraState::GetPosition(MoveAxis axis) const {
    return GameAxisVector(axis, PrimaryAxis, Height, SecondaryAxis).Vector();
}
