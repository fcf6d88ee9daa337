/*
 * Holds preferred, minimum and maximum sizes for one rectangle and hooks itself into that
 * rectangle's parts while enabled. Setters pass through Change, which asks for a new layout only
 * if there is something to redo.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(LayoutElement) {
    type.Base<UiComponent>()
        .Field("preferred", &LayoutElement::_preferred)
        .Field("min", &LayoutElement::_min)
        .Field("max", &LayoutElement::_max);
}

float LayoutElement::Limit(int axis, float size) const {
    // Zero is a real maximum; only a negative one is skipped.
    if (_max[axis] >= 0) size = std::min(size, _max[axis]);
    // The minimum comes last and wins: with a maximum of 50 and a minimum of 80 the result is 80.
    return std::max(size, _min[axis]);
}

void LayoutElement::Change(float& field, float value) {
    // The value is stored even while disabled; OnEnable then marks the layout dirty, so it isn't
    // missed.
    if (std::exchange(field, value) != value && IsActiveAndEnabled()) GetRectTransform().SetLayoutDirty();
}

void LayoutElement::OnEnable() {
    GetRectTransform().parts.element = this;
    GetRectTransform().SetLayoutDirty();
}

void LayoutElement::OnDisable() {
    GetRectTransform().SetLayoutDirty();
    GetRectTransform().parts.element = nullptr;
}
