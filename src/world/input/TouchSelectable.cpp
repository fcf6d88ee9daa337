/*
 * Cancels the click of a pointer release that arrives while IsDragging is set.
 */
#include "world/input/TouchSelectable.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(TouchSelectable) { type.Base<Component>(); }

void TouchSelectable::OnPointerUp(PointerEvent& event) {
    if (IsDragging) event.eligibleForClick = false;
}
