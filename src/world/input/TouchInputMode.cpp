/*
 * Carries a drag from touch to release for the modes built on it. BeginDrag decides whether the
 * touch is followed, Drag gets the moves and EndDrag the release. Start position, start time and
 * the latest touches are kept here, and the helpers below measure distance, speed and ground
 * movement from them.
 */
#include "world/input/TouchInputMode.h"

#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "world/input/CameraSystem.h"
#include "world/input/InputConfig.h"
#include "world/input/InputSystem.h"

namespace {

constexpr float StillPixels = 0.4f;
constexpr std::size_t RememberedTouches = 4;

}  // namespace

// Pixels over dots per inch give inches, and 2.54 turns them into centimetres: 80 pixels at 160
// dpi are 1.27 cm.
float DistanceInCm(Vector2 from, Vector2 to) { return glm::distance(from, to) / Screen::Dpi() * 2.54f; }

void TouchDragMode::Register(const ITouchInputType& device) {
    _registration +=
        device.TouchDownEvent.Subscribe([this](Vector2 at, bool pinchOver) { OnTouchDown(at, pinchOver); });
    _registration += device.TouchPressedEvent.Subscribe([this](Vector2 at) { OnTouchPressed(at); });
    _registration += device.TouchUpEvent.Subscribe([this](Vector2 at) { OnTouchUp(at); });
}

void TouchDragMode::Unregister() {
    _registration.Clear();
    // A drag cut off by a mode change is dropped without EndDrag.
    IsMovingCamera = false;
}

void TouchDragMode::OnTouchDown(Vector2 position, bool multiTouchExit) {
    // BeginDrag runs before the new start is stored, so an override must not use the helpers that
    // measure from it: they would still see the previous drag.
    IsMovingCamera = BeginDrag(multiTouchExit);
    _mousePosWhenMovingCameraStarted = position;
    _timeWhenMovingCameraStarted = Time::GameTime();
    _touches = {position};
}

void TouchDragMode::OnTouchPressed(Vector2 position) {
    if (!IsMovingCamera) return;
    // Tiny offsets are not passed on, but the touch is remembered all the same, so a resting
    // finger pushes older movement out of the list.
    if (glm::length(ScreenOffset(position)) > StillPixels) Drag(position);
    // Added after Drag, so that RecentTouch called from there gives an earlier touch and not the
    // present one.
    _touches.push_back(position);
    if (_touches.size() > RememberedTouches) _touches.pop_front();
}

void TouchDragMode::OnTouchUp(Vector2 position) {
    // The flag is cleared before EndDrag runs, and a release without a followed touch does
    // nothing.
    if (std::exchange(IsMovingCamera, false)) EndDrag(position);
}

CameraSystem& TouchDragMode::Cameras() { return *Systems::Get<CameraSystem>(); }
const InputConfig& TouchDragMode::Config() { return *GameSettings::GetSetting<InputConfig>(); }
bool TouchDragMode::Allows(KeyFunction function) const { return _inputSystem.IsFunctionKeyUnlocked(function); }

bool TouchDragMode::ShowsDirection(Vector2 position) const {
    const float distance = DistanceInCm(_mousePosWhenMovingCameraStarted, position);
    // Both limits are exclusive. With 0.3 and 2, a finger that jumps from 0.2 to 2.5 cm between
    // frames shows no direction.
    return distance > Config().DeadZoneInCm && distance < Config().MaxMoveOffsetInCm;
}

bool TouchDragMode::IsQuick() const {
    return Time::GameTime() - _timeWhenMovingCameraStarted < Config().QuickSwipeMaxTime;
}

Vector3 TouchDragMode::GroundOffset(Vector2 position) const {
    return Cameras().MainCam().GroundDisplacement(_mousePosWhenMovingCameraStarted, position);
}

// The oldest of up to four touches. The list is filled by OnTouchDown, so this may only be called
// after a first touch.
Vector2 TouchDragMode::RecentTouch() const { return _touches.front(); }
