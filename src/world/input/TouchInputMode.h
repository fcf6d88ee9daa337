#pragma once

#include <deque>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/rx/Event.h"
#include "world/input/KeyFunction.h"

class CameraSystem;
class InputConfig;
class InputSystem;

// The raw gestures of a touch device, at screen points.
struct ITouchInputType {
    // The flag marks the finger that a pinch left behind.
    Event<Vector2, bool> TouchDownEvent;
    Event<Vector2> TouchUpEvent;
    Event<Vector2> TouchPressedEvent;
    Event<Vector2> TapEvent;
    Event<Vector2, Vector2> MultiTouchDownEvent;
    Event<Vector2, Vector2> MultiTouchUpEvent;
    Event<Vector2, Vector2> MultiTouchPressedEvent;
};

// What those gestures mean for the moment.
class ITouchInputMode {
public:
    virtual ~ITouchInputMode() = default;

    virtual void Register(const ITouchInputType& device) = 0;
    virtual void Unregister() = 0;
};

// The length on the glass of a way between two screen points.
float DistanceInCm(Vector2 from, Vector2 to);

// What the modes have in common: following one drag from press to release.
// Moves and releases that belong to no accepted press never reach the derived class.
class TouchDragMode : public ITouchInputMode {
public:
    explicit TouchDragMode(InputSystem& inputSystem) : _inputSystem(inputSystem) {}

    void Register(const ITouchInputType& device) override;
    void Unregister() override;

protected:
    // False refuses the press.
    virtual bool BeginDrag(bool multiTouchExit) = 0;
    virtual void Drag(Vector2 position) = 0;
    virtual void EndDrag(Vector2 position) = 0;

    static CameraSystem& Cameras();
    static const InputConfig& Config();
    bool Allows(KeyFunction function) const;

    // About the running drag
    bool ShowsDirection(Vector2 position) const;
    bool IsQuick() const;
    Vector2 ScreenOffset(Vector2 position) const { return position - _mousePosWhenMovingCameraStarted; }
    Vector3 GroundOffset(Vector2 position) const;
    // Where the finger was a few frames ago.
    Vector2 RecentTouch() const;

    InputSystem& _inputSystem;
    bool IsMovingCamera = false;
    DisposableGroup _registration;

private:
    void OnTouchDown(Vector2 position, bool multiTouchExit);
    void OnTouchPressed(Vector2 position);
    void OnTouchUp(Vector2 position);

    std::deque<Vector2> _touches;
    Vector2 _mousePosWhenMovingCameraStarted;
    double _timeWhenMovingCameraStarted = 0;
};
