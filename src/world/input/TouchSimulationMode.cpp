/*
 * Turns a one-finger drag into a vertical scroll or a sideways swipe, and passes taps on as
 * raycasts. BeginDrag stores where the camera stood, the first Drag with a clear direction fixes
 * the axis, and EndDrag settles the camera according to that axis. Camera positions are worked out
 * from the stored start, not added up from move to move. A control selected when the axis is fixed
 * stays marked as dragged until the drag ends, turns into a pinch, or the mode is unregistered.
 */
#include "world/input/TouchSimulationMode.h"

#include "economy/systems/IInputCommandsHandlerSystem.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/pointer/EventSystem.h"
#include "framework/systems/Systems.h"
#include "world/input/CameraSystem.h"
#include "world/input/InputConfig.h"
#include "world/input/InputSystem.h"
#include "world/input/TouchSelectable.h"

namespace {

constexpr float MomentumSeconds = 0.2f;

}  // namespace

void TouchSimulationMode::Register(const ITouchInputType& device) {
    TouchDragMode::Register(device);
    _registration += device.TapEvent.Subscribe([this](Vector2 position) {
        if (Allows(KeyFunction::Raycast)) _inputSystem.RaycastInput(position);
    });
}

void TouchSimulationMode::Unregister() {
    TouchDragMode::Unregister();
    _swipeMomentumDisposable.Dispose();
    ReleaseSelectedObject();
}

bool TouchSimulationMode::BeginDrag(bool multiTouchExit) {
    CameraSystem& cameras = Cameras();
    if (multiTouchExit && IsMovingCamera) {
        // The drag turned into a pinch, and ends here.
        cameras.PositionSoftClamp();
        cameras.ClampCameraX();
        ReleaseSelectedObject();
    }
    // The finger left behind by a pinch is refused in every case, after the branch above has
    // settled a drag that was still running.
    if (multiTouchExit || !Allows(KeyFunction::Select) || cameras.IsCameraLocked()) return false;

    // The glide of an earlier scroll would otherwise go on setting the camera position against the
    // new drag.
    _swipeMomentumDisposable.Dispose();
    _moveState = TouchMoveState::none;
    _lastCameraPosWhenMovingCamera = cameras.MainCam().WorldPosition();
    return true;
}

void TouchSimulationMode::Drag(Vector2 position) {
    // The axis is chosen once per drag. An offset of (30, -12) compares 30 with 12 and is
    // horizontal; a tie counts as vertical.
    if (_moveState == TouchMoveState::none && ShowsDirection(position)) {
        const Vector2 way = glm::abs(ScreenOffset(position));
        _moveState = way.x > way.y ? TouchMoveState::horizontal : TouchMoveState::vertical;
        BlockSelectedObject();
    }
    // Checked only after the axis is fixed, because EndSwipe may still switch sites, and a control
    // must still lose its click, where the camera may not move.
    if (!Allows(KeyFunction::MoveCamera)) return;

    const Vector3 target = _lastCameraPosWhenMovingCamera - GroundOffset(position);
    if (_moveState == TouchMoveState::vertical) Cameras().SetWorldCameraPositionY(target);
    if (_moveState == TouchMoveState::horizontal) Cameras().SetWorldCameraPositionX(target);
}

void TouchSimulationMode::EndDrag(Vector2 position) {
    switch (_moveState) {
        case TouchMoveState::vertical: EndScroll(position); break;
        case TouchMoveState::horizontal: EndSwipe(position); break;
        case TouchMoveState::none:
            if (Allows(KeyFunction::MoveCamera)) Cameras().ClampCameraX();
            break;
    }
    ReleaseSelectedObject();
}

void TouchSimulationMode::EndScroll(Vector2 position) {
    CameraSystem& cameras = Cameras();
    if (!IsQuick() || !Allows(KeyFunction::MoveCamera)) return cameras.PositionSoftClamp();

    const Vector3 from = _lastCameraPosWhenMovingCamera - GroundOffset(position);
    // The glide carries on for twice the ground covered since the recent touch, against the finger
    // as in Drag: 1.5 units covered there move the camera 3 further.
    const Vector3 to = from - 2.0f * cameras.MainCam().GroundDisplacement(RecentTouch(), position);
    _swipeMomentumDisposable = Tweens::Value(cameras, from, to, MomentumSeconds,
                                             [&cameras](Vector3 at) { cameras.SetWorldCameraPositionY(at); })
                                   .SetEase(Ease::Linear)
                                   .OnComplete([&cameras] { cameras.PositionSoftClamp(); })
                                   .AsSubscription();
}

void TouchSimulationMode::EndSwipe(Vector2 position) {
    const float way = ScreenOffset(position).x;
    // A quick swipe counts at any length, a slow one only beyond the configured share of the
    // screen width. With a share of 0.25 and a width of 1000, a slow 250 springs back and 251 goes
    // on.
    if (!IsQuick() && std::abs(way) / Screen::Size().x <= Config().FactorySwitchScreenWidth)
        return Cameras().ClampCameraX();

    const auto sites = Systems::Find<IInputCommandsHandlerSystem>();
    // A finger moving right asks for -1, one moving left for 1.
    const bool switched = sites && Allows(KeyFunction::SwitchSite) && sites->TrySwitchSite(way >= 0 ? -1 : 1);
    if (!switched && Allows(KeyFunction::MoveCamera)) Cameras().ClampCameraX();
}

void TouchSimulationMode::BlockSelectedObject() {
    const SceneObject* selected = Engine::Get<EventSystem>().SelectedObject();
    _selectedObject = selected ? selected->GetComponent<TouchSelectable>() : nullptr;
    if (_selectedObject) _selectedObject->IsDragging = true;
}

void TouchSimulationMode::ReleaseSelectedObject() {
    // The reference is cleared as it is read, so a second call does nothing.
    if (const auto selected = std::exchange(_selectedObject, nullptr)) selected->IsDragging = false;
}
