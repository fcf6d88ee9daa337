#pragma once

#include "engine/render/Camera.h"
#include "framework/values/GameAxisVector.h"

namespace ClickerMath {

// Where the camera's ray through a screen point meets the level plane at that height.
Vector3 TouchLocationOnGroundPlane(const Camera& camera, Vector2 screenPoint, float planeHeight = 0);

}  // namespace ClickerMath

// The world's camera, placed along a site's axes instead of the world's.
class GameplayCamera {
public:
    // What the camera set-up tool adds to every placement.
    struct Setup {
        GameAxisVector CameraStateSetupPositionOffset;
        Vector3 CameraStateSetupAngleOffset;
        Vector3 DefaultCameraAngle;
    };
    static Setup& SharedSetup();
    static void LogCurrentOffsetValues();

    GameplayCamera() = default;
    // The camera keeps the angle it has now.
    GameplayCamera(const Ref<Camera>& camera, MoveAxis primaryAxis);

    const Ref<Camera>& GetCamera() const { return camera; }
    SceneObject& Transform() const { return camera->Node(); }
    // Full-screen windows switch the world off behind them.
    void SetActive(bool active);

    Vector3 WorldPosition() const { return Transform().Position(); }
    Vector3 LocalPosition() const { return Transform().LocalPosition(); }
    GameAxisVector AxisPosition() const { return {WorldPosition(), primaryAxis}; }
    float PrimaryAxis() const { return AxisPosition().PrimaryAxis; }
    float SecondaryAxis() const { return AxisPosition().SecondaryAxis; }
    float Height() const { return AxisPosition().Height; }
    void SetPosition(float primary, float secondary, float height);

    bool Orthographic() const { return camera->Orthographic(); }
    float FieldOfView() const { return camera->FieldOfView(); }
    void SetFieldOfView(float degrees);
    Matrix ProjectionMatrix() const { return camera->ProjectionMatrix(); }
    Matrix WorldToCameraMatrix() const { return camera->WorldToCameraMatrix(); }
    Matrix CullingMatrix() const { return camera->CullingMatrix(); }
    void SetCullingMatrix(const Matrix& matrix) { camera->SetCullingMatrix(matrix); }

    Ray ScreenPointToRay(Vector2 screenPoint) const { return camera->ScreenPointToRay(screenPoint); }
    // How far the floor must move for what lies under one screen point to come under the other.
    Vector3 GroundDisplacement(Vector2 from, Vector2 to) const;

private:
    Ref<Camera> camera;
    Ref<Camera> uiCamera;
    MoveAxis primaryAxis = MoveAxis::X;
};

// A placement of the camera: where it should be, or where it is shown on its way there.
struct CameraState {
    void SetFromCamera(const GameplayCamera& camera);
    // The field of view follows at half the rate.
    void LerpTowards(const CameraState& target, float pct);
    void UpdateCamera(GameplayCamera& camera) const;
    Vector3 GetPosition(MoveAxis axis) const;

    float SecondaryAxis = 0;
    // Counts only while this state is the target.
    float SecondaryAxisOffset = 0;
    float Height = 0;
    float PrimaryAxis = 0;
    float FOV = 0;
};
