/*
 * Turns an object's placement and a lens into matrices and point conversions, and keeps the camera
 * listed in Culling while it is enabled. The conversions between world, viewport and screen do not
 * use the matrices: they go through HalfSizeAt, so a change to the lens must be made there and in
 * ProjectionMatrix alike. Both depend on PixelSize, so another target can change the aspect and
 * with it the picture.
 */
#include "engine/render/Camera.h"

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Culling.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace {

// Half the size of the picture, in world units, at a distance ahead.
Vector2 HalfSizeAt(const Camera& camera, float distance) {
    // An orthographic picture has the same size at any distance. In perspective, 60 degrees at a
    // distance of 10 give 10 * tan(30°), about 5.77.
    const float height =
        camera.Orthographic() ? camera.OrthographicSize() : distance * std::tan(glm::radians(camera.FieldOfView()) / 2);
    return {height * camera.Aspect(), height};
}

}  // namespace

DESCRIBE(Camera) {
    type.Base<Component>()
        .Field("fieldOfView", &Camera::_fieldOfView)
        .Field("orthographic", &Camera::_orthographic)
        .Field("orthographicSize", &Camera::_orthographicSize)
        .Field("near", &Camera::_near)
        .Field("far", &Camera::_far)
        .Field("depth", &Camera::_depth)
        .Field("cullingMask", &Camera::_cullingMask)
        .Field("clears", &Camera::_clears)
        .Field("background", &Camera::_background)
        .Field("allowMsaa", &Camera::_allowMsaa)
        .Field("renderType", &Camera::_renderType)
        .Field("cameraStack", &Camera::_stack);
}

Camera* Camera::Main() {
    // The list runs by depth, so the first match is the lowest; among equals it is the one added
    // first.
    for (Camera* camera : Engine::Get<Culling>().Cameras()) {
        if (!camera->_target && camera->_renderType == CameraRenderType::Base) return camera;
    }
    return nullptr;
}

void Camera::SetDepth(int depth) {
    // The cameras are kept in order of depth.
    const bool listed = IsActiveAndEnabled();
    if (listed) Engine::Get<Culling>().Remove(*this);
    // Changed while it is out of the list, as Add finds the place by a binary search over sorted
    // depths. Even an unchanged depth moves it behind its equals.
    _depth = depth;
    if (listed) Engine::Get<Culling>().Add(*this);
}

void Camera::AddToStack(Camera& camera) {
    if (&camera == this || camera.IsStackedOn(*this)) return;
    _stack.emplace_back(&camera);
}

bool Camera::IsStackedOn(const Camera& base) const {
    return std::ranges::any_of(base._stack, [this](const Ref<Camera>& stacked) { return stacked.Get() == this; });
}

bool Camera::DrawsToScreen() const {
    if (!IsActiveAndEnabled() || _target) return false;
    if (_renderType == CameraRenderType::Base) return true;
    // Only enabled cameras are listed, so a disabled base does not count.
    return std::ranges::any_of(Engine::Get<Culling>().Cameras(), [this](const Camera* base) {
        return base->_renderType == CameraRenderType::Base && !base->_target && IsStackedOn(*base);
    });
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    _near = nearPlane;
    _far = farPlane;
}

Vector2 Camera::PixelSize() const { return _target ? Vector2(_target->Width(), _target->Height()) : Screen::Size(); }

float Camera::Aspect() const {
    const Vector2 size = PixelSize();
    return size.x / size.y;
}

Matrix Camera::WorldToCameraMatrix() const {
    // The translation applies first, then the inverse rotation. The object's scale is left out.
    return glm::translate(glm::mat4_cast(glm::conjugate(Node().Rotation())), -Node().Position());
}

Matrix Camera::ProjectionMatrix() const {
    if (!_orthographic) return glm::perspective(glm::radians(_fieldOfView), Aspect(), _near, _far);
    const Vector2 half = HalfSizeAt(*this, 0);
    return glm::ortho(-half.x, half.x, -half.y, half.y, _near, _far);
}

Matrix Camera::CullingMatrix() const {
    return _cullingMatrix ? *_cullingMatrix : ProjectionMatrix() * WorldToCameraMatrix();
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    // Starts on the near plane, so distances along the ray count from there and not from the
    // camera. Aiming at the same point on the far plane suits both projections.
    const Vector3 origin = ScreenToWorldPoint({point, _near});
    return {origin, glm::normalize(ScreenToWorldPoint({point, _far}) - origin)};
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    return WorldToViewportPoint(point) * Vector3(PixelSize(), 1);
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 ahead = glm::conjugate(Node().Rotation()) * (point - Node().Position());
    const Vector2 half = HalfSizeAt(*this, ahead.z);
    // In perspective the half size is zero level with the camera, where the result is all zeros
    // instead of a division by zero. With a half height of 5.77, a point 2.885 up lands at 0.75.
    // Behind the camera the half size is negative and the point comes out mirrored, so look at the
    // sign of z first.
    return half.y == 0 ? Vector3() : Vector3(Vector2(ahead) / half * 0.5f + 0.5f, ahead.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    return ViewportToWorldPoint(point / Vector3(PixelSize(), 1));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    // Undoes WorldToViewportPoint: 0.75 becomes 0.5 of the half size at that distance.
    const Vector3 ahead((Vector2(point) * 2.0f - 1.0f) * HalfSizeAt(*this, point.z), point.z);
    return Node().Position() + Node().Rotation() * ahead;
}

void Camera::Render() { Engine::Get<Renderer>().DrawToTexture(*this); }

void Camera::OnEnable() { Engine::Get<Culling>().Add(*this); }
void Camera::OnDisable() { Engine::Get<Culling>().Remove(*this); }
