#pragma once

#include "world/input/TouchInputMode.h"

class TouchSelectable;

enum class TouchMoveState { none, vertical, horizontal };

// Free play: a tap goes into the world, a drag up or down scrolls the site, and a swipe sideways goes to the next one.
class TouchSimulationMode : public TouchDragMode {
public:
    using TouchDragMode::TouchDragMode;

    void Register(const ITouchInputType& device) override;
    void Unregister() override;

private:
    bool BeginDrag(bool multiTouchExit) override;
    void Drag(Vector2 position) override;
    void EndDrag(Vector2 position) override;

    void EndScroll(Vector2 position);
    void EndSwipe(Vector2 position);
    void BlockSelectedObject();
    void ReleaseSelectedObject();

    TouchMoveState _moveState = TouchMoveState::none;
    Vector3 _lastCameraPosWhenMovingCamera;
    Ref<TouchSelectable> _selectedObject;
    Subscription _swipeMomentumDisposable;
};
