/*
 * Reads the fingers, mouse and wheel at each update and turns them into touch, tap and pinch
 * events. The current mode subscribes to those events, while the device itself handles the pinch
 * ones to zoom. One press runs from TouchDownEvent through TouchPressedEvent to TouchUpEvent, and
 * _validTouchUp marks that it is open. A tap is noted at the release and raised later by a timer.
 */
#include "world/input/TouchInput.h"

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/pointer/EventSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "world/input/CameraSystem.h"
#include "world/input/InputConfig.h"
#include "world/input/InputSystem.h"
#include "world/input/TouchAssemblyLineMode.h"
#include "world/input/TouchSimulationMode.h"

namespace {

// A press is a tap if it ends within this time and distance. The tap counts when the time is up, not at the release.
constexpr float TapSeconds = 0.3f;
constexpr float TapCentimetres = 0.5f;
constexpr float DegreesPerTenthOfAnInch = 0.5f;

// The distance is in tenths of an inch: 320 pixels at 160 dpi give 20.
float Separation(Vector2 first, Vector2 second) { return glm::distance(first, second) / Screen::Dpi() * 10; }

bool IsOverUi(Vector2 position) { return Engine::Get<EventSystem>().IsOverUi(position); }

}  // namespace

TouchInput::TouchInput(InputSystem& inputSystem) : _inputSystem(inputSystem) {
    _inputModes[InputMode::SimulationMode] = std::make_unique<TouchSimulationMode>(inputSystem);
    _inputModes[InputMode::AssemblyLineMode] = std::make_unique<TouchAssemblyLineMode>(inputSystem);
}

void TouchInput::SetupInput() {
    _pinch += MultiTouchDownEvent.Subscribe([this](Vector2 first, Vector2 second) { BeginPinch(first, second); });
    _pinch += MultiTouchPressedEvent.Subscribe([this](Vector2 first, Vector2 second) { UpdatePinch(first, second); });
    _pinch += MultiTouchUpEvent.Subscribe([this] { _oldfingerDistance.reset(); });
}

void TouchInput::SetInputMode(InputMode mode) {
    // The old mode lets go before the new one subscribes, so a touch never reaches both. Setting
    // the same mode again therefore doesn't subscribe it twice either.
    if (_currentInputMode) _currentInputMode->Unregister();
    // A mode without an entry, such as None, gives a null pointer, and then no mode listens.
    _currentInputMode = _inputModes[mode].get();
    if (_currentInputMode) _currentInputMode->Register(*this);
}

void TouchInput::UpdateInput() {
    // The order matters. The tap timer runs before the release can start a new one, which would
    // otherwise lose a frame at once, and an old press is closed before UpdateOneFinger opens the
    // next.
    UpdatePendingTap();
    UpdateRelease();
    const std::span<const Touch> fingers = Input::Touches();
    if (fingers.size() == 1) UpdateOneFinger(fingers[0]);
    // Locking zoom also holds back the two-finger events, so no pinch is begun or ended while it
    // is locked.
    if (!_inputSystem.IsFunctionKeyUnlocked(KeyFunction::Zoom)) return;
    if (fingers.size() == 2) UpdateTwoFingers(fingers[0], fingers[1]);
    UpdateWheel();
}

void TouchInput::UpdatePendingTap() {
    if (!_tapInitialized) return;
    _tapTimer -= Time::DeltaTime();
    if (_tapTimer >= 0) return;
    // Cleared before the event, so that listeners find the tap already finished.
    _tapInitialized = false;
    TapEvent(_tapPos);
}

// A press also ends here if its release came while input was paused, or the next press on a window would carry it on.
void TouchInput::UpdateRelease() {
    // The press goes on while the pointer is held, unless it went down in this very frame: that is
    // a new press, and the old one must end first.
    if (!_validTouchUp || (Input::PointerHeld() && !Input::PointerDown())) return;
    _validTouchUp = false;

    const Vector2 position = Input::PointerPosition();
    const auto held = static_cast<float>(Time::UnscaledTime() - _ticksWhenLastTouchDownOccured);
    // While a tap is still waiting, a second quick release adds no other, so a fast double tap
    // counts once.
    if (Input::PointerUp() && !Input::PointerCanceled() && held < TapSeconds && !_tapInitialized && !_pinched &&
        DistanceInCm(position, _mousePosWhenLastTouchDownOccured) < TapCentimetres) {
        _tapInitialized = true;
        // A press held for 0.1 seconds waits another 0.2, so the tap comes about 0.3 seconds after
        // the finger went down.
        _tapTimer = TapSeconds - held;
        _tapPos = position;
    }
    // The last position seen while held is preferred; a press that ended before a second frame has
    // none and uses the pointer's.
    TouchUpEvent(_lastTouch.value_or(position));
    ResetInput();
}

void TouchInput::UpdateOneFinger(const Touch& finger) {
    // A press that starts on the interface leaves _validTouchUp unset, so holding it and sliding
    // onto the world raises nothing.
    if (Input::PointerDown() && !IsOverUi(finger.position)) {
        TouchDownEvent(finger.position, false);
        _validTouchUp = true;
        _pinched = false;
        _mousePosWhenLastTouchDownOccured = finger.position;
        _ticksWhenLastTouchDownOccured = Time::UnscaledTime();
        ResetInput();
    } else if (Input::PointerHeld() && _validTouchUp) {
        _lastTouch = finger.position;
        TouchPressedEvent(finger.position);
    }
}

void TouchInput::UpdateTwoFingers(const Touch& first, const Touch& second) {
    if (first.phase == TouchPhase::Began || second.phase == TouchPhase::Began) {
        MultiTouchDownEvent(first.position, second.position);
        // Raised after the pinch has begun: the interface goes deaf until all fingers are lifted.
        _inputSystem.SwitchEventSystemForAction();
    } else if (first.IsOver() || second.IsOver()) {
        MultiTouchUpEvent(first.position, second.position);
        // The finger that stays starts a fresh drag from where it is, so the camera doesn't jump.
        // _pinched stays set, so its release is no tap.
        TouchDownEvent(first.IsOver() ? second.position : first.position, true);
    } else {
        MultiTouchPressedEvent(first.position, second.position);
    }
}

void TouchInput::UpdateWheel() {
    if (Input::WheelSteps() == 0 || IsOverUi(Input::PointerPosition())) return;
    const auto cameras = Systems::Get<CameraSystem>();
    const float step = GameSettings::GetSetting<InputConfig>()->FovPerWheelStep;
    // Steps count from the target rather than the shown value, so quick turns add up: from 13, two
    // steps of 1 lead to 11.
    cameras->SetCameraFov(cameras->CameraTargetFov() - Input::WheelSteps() * step);
}

void TouchInput::BeginPinch(Vector2 first, Vector2 second) {
    _pinched = true;
    _oldfingerDistance = Separation(first, second);
    _orthoSizeWhenMultiTouchStarted = Systems::Get<CameraSystem>()->CameraTargetFov();
}

void TouchInput::UpdatePinch(Vector2 first, Vector2 second) {
    // The start of the pinch can be missed while input is paused or zoom is locked. This frame
    // then only sets the baseline and does not zoom.
    if (!_oldfingerDistance) return BeginPinch(first, second);
    const float separation = Separation(first, second);
    // The exchange stores the new separation and returns the old, so spread is the change since
    // the last frame.
    const float spread = separation - *std::exchange(_oldfingerDistance, separation);
    _orthoSizeWhenMultiTouchStarted -= spread;

    const auto cameras = Systems::Get<CameraSystem>();
    // Fingers going from 20 to 24 apart give a spread of 4: an orthographic camera loses 4 from
    // the value kept since the pinch began, a perspective one 4 * 0.5 = 2 degrees from its target.
    cameras->SetCameraFov(cameras->MainCam().Orthographic()
                              ? _orthoSizeWhenMultiTouchStarted
                              : cameras->CameraTargetFov() - spread * DegreesPerTenthOfAnInch);
}

Vector2 TouchInput::GetPointerPosition(int index) {
    return index == 0 ? Input::PointerPosition() : GetSecondFingerPosition();
}

Vector2 TouchInput::GetSecondFingerPosition() {
    const Vector2 pointer = Input::PointerPosition();
    // Mirroring is about the middle of the screen until a Control drag has set another centre.
    const Vector2 mirrored = 2.0f * _simulatedCentre.value_or(Screen::Size() / 2.0f) - pointer;
    if (!Input::KeyHeld(KeyCode::LeftControl)) {
        _simulatedFingerOffset.reset();
        return Input::KeyHeld(KeyCode::LeftAlt) ? mirrored : Vector2(-1);
    }
    // The offset is fixed when Control goes down, and from then on both fingers move together.
    if (!_simulatedFingerOffset) _simulatedFingerOffset = mirrored - pointer;
    // With the centre at (400, 300) and the pointer at (300, 300), the offset is (200, 0). Moving
    // the pointer to (350, 300) puts the second finger at (550, 300) and the centre at (450, 300),
    // where later mirroring continues.
    _simulatedCentre = pointer + *_simulatedFingerOffset / 2.0f;
    return pointer + *_simulatedFingerOffset;
}
