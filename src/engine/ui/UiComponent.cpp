/*
 * Looks up the rectangle of a component's object on first use and keeps the pointer for later
 * calls.
 */
#include "engine/ui/UiComponent.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(UiComponent) { type.Base<Component>(); }

RectTransform& UiComponent::GetRectTransform() const {
    if (!_rectTransform) _rectTransform = &RectTransform::Of(Node());
    return *_rectTransform;
}
