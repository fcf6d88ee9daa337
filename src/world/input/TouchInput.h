#pragma once

#include <map>
#include <memory>
#include <optional>

#include "world/input/IInputDevice.h"
#include "world/input/TouchInputMode.h"

struct Touch;

// The touch screen, with the mouse as one finger and the wheel as a pinch. It detects gestures and zooms; what the
// other gestures do is up to the current mode.
class TouchInput : public IInputDevice, public ITouchInputType {
public:
    explicit TouchInput(InputSystem& inputSystem);

    void SetupInput() override;
    void UpdateInput() override;
    void ResetInput() override { _lastTouch.reset(); }
    void SetInputMode(InputMode mode) override;

    // For trying gestures on a desktop: 0 is the pointer, and 1 a second finger that mirrors it while Alt is held and
    // moves along with it while Control is. With neither, that is (-1, -1).
    Vector2 GetPointerPosition(int index);

private:
    void UpdatePendingTap();
    void UpdateRelease();
    void UpdateOneFinger(const Touch& finger);
    void UpdateTwoFingers(const Touch& first, const Touch& second);
    void UpdateWheel();
    void BeginPinch(Vector2 first, Vector2 second);
    void UpdatePinch(Vector2 first, Vector2 second);
    Vector2 GetSecondFingerPosition();

    InputSystem& _inputSystem;
    std::map<InputMode, std::unique_ptr<ITouchInputMode>> _inputModes;
    ITouchInputMode* _currentInputMode = nullptr;

    // A press was accepted, and its release is still due.
    bool _validTouchUp = false;
    // A second finger joined the press, which is then no tap.
    bool _pinched = false;
    Vector2 _mousePosWhenLastTouchDownOccured;
    double _ticksWhenLastTouchDownOccured = 0;
    std::optional<Vector2> _lastTouch;

    bool _tapInitialized = false;
    float _tapTimer = 0;
    Vector2 _tapPos;

    // In tenths of an inch; empty outside a pinch.
    std::optional<float> _oldfingerDistance;
    float _orthoSizeWhenMultiTouchStarted = 0;

    std::optional<Vector2> _simulatedCentre;
    std::optional<Vector2> _simulatedFingerOffset;
    DisposableGroup _pinch;
};
