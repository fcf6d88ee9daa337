#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/pointer/PointerEvent.h"

// Beside a control in the world: keeps it from firing when the finger that pressed it went on to drag the camera.
class TouchSelectable : public Component, public IPointerUpHandler {
    REFLECTED(TouchSelectable);

    void OnPointerUp(PointerEvent& event) override;

    bool IsDragging = false;
};
