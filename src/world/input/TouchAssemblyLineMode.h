#pragma once

#include <optional>

#include "world/input/TouchInputMode.h"

// While the line window is open: the locked camera slides with the finger, and a swipe steps to the neighbouring line.
class TouchAssemblyLineMode : public TouchDragMode {
public:
    using TouchDragMode::TouchDragMode;

private:
    bool BeginDrag(bool multiTouchExit) override;
    void Drag(Vector2 position) override;
    void EndDrag(Vector2 position) override;

    float WayAlongSite(Vector2 position) const;

    // Whether the drag runs along the site; empty until it shows a direction.
    std::optional<bool> moveState;
    float _touchDownCameraOffset = 0;
};
