/*
 * While enabled, registers itself with its object's rectangle; both ways the canvas is told that
 * the tree changed.
 */
#include "engine/ui/Mask.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(Mask) { type.Base<UiComponent>(); }

void Mask::OnEnable() {
    GetRectTransform().parts.mask = this;
    GetRectTransform().PartsChanged();
}

void Mask::OnDisable() {
    GetRectTransform().parts.mask = nullptr;
    GetRectTransform().PartsChanged();
}
