#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/reflection/Enum.h"
#include "engine/scene/Component.h"

class RenderTexture;

// A base camera draws on its own; an overlay camera only in the stack of a base camera that draws to the screen,
// right after it and over what it drew.
enum class CameraRenderType { Base, Overlay };
DESCRIBE_ENUM(CameraRenderType, Base, Overlay);

// Looks along its object's forward axis and draws what it sees to the screen or
// into a texture. Screen points are pixels from the bottom left, viewport
// points run from 0 to 1; the z of both is the distance ahead.
class Camera : public Component {
    REFLECTED(Camera);

    // The enabled base camera of lowest depth that draws to the screen, or none.
    static Camera* Main();

    // The lens. The field of view is vertical, in degrees; the orthographic size
    // is half the visible height.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClipPlane() const { return _near; }
    float FarClipPlane() const { return _far; }
    void SetClipPlanes(float nearPlane, float farPlane);

    // What it draws, and where. Cameras draw in order of depth; the mask has one
    // bit per layer.
    int Depth() const { return _depth; }
    void SetDepth(int depth);
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    bool SeesLayer(int layer) const { return (static_cast<unsigned>(_cullingMask) >> layer & 1u) != 0; }
    // One that does not clear draws over what the cameras before it drew.
    bool Clears() const { return _clears; }
    void SetClears(bool clears) { _clears = clears; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    // Smooths the edges of what it draws, where the quality allows.
    bool AllowsMsaa() const { return _allowMsaa; }
    void SetAllowMsaa(bool allows) { _allowMsaa = allows; }

    CameraRenderType RenderType() const { return _renderType; }
    void SetRenderType(CameraRenderType type) { _renderType = type; }
    // The overlay cameras drawn after it, in this order; those gone or disabled are passed over. Only a base camera
    // that draws to the screen draws its stack.
    const std::vector<Ref<Camera>>& Stack() const { return _stack; }
    // Once; a camera already in the stack keeps its place.
    void AddToStack(Camera& camera);
    bool IsStackedOn(const Camera& base) const;
    // Enabled without a target, and either a base camera or in the stack of one that draws to the screen.
    bool DrawsToScreen() const;

    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { _target = std::move(target); }
    Vector2 PixelSize() const;
    float Aspect() const;

    Matrix WorldToCameraMatrix() const;
    Matrix ProjectionMatrix() const;
    // World to clip space for culling alone: projection times view unless it was
    // set.
    Matrix CullingMatrix() const;
    void SetCullingMatrix(const Matrix& matrix) { _cullingMatrix = matrix; }
    void ResetCullingMatrix() { _cullingMatrix.reset(); }

    Ray ScreenPointToRay(Vector2 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;

    // Draws into the target texture now, enabled or not. Does nothing without a
    // target or a GL context.
    void Render();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60;
    bool _orthographic = false;
    float _orthographicSize = 5;
    float _near = 0.3f;
    float _far = 1000;
    int _depth = 0;
    int _cullingMask = -1;
    bool _clears = true;
    bool _allowMsaa = true;
    CameraRenderType _renderType = CameraRenderType::Base;
    std::vector<Ref<Camera>> _stack;
    Color _background{0, 0, 0, 1};
    std::shared_ptr<RenderTexture> _target;
    std::optional<Matrix> _cullingMatrix;
};
