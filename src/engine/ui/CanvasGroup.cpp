/*
 * Hands an enabled group to its rectangle's parts, from which DrawList takes it to multiply alpha,
 * spread grey and stop pointer catching below.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(CanvasGroup) {
    type.Base<UiComponent>()
        .Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("grey", &CanvasGroup::_grey);
}

void CanvasGroup::SetAlpha(float alpha) {
    alpha = Math::Clamp01(alpha);
    // Compared after clamping: 1.5 set on a group at 1 becomes 1 and repaints nothing.
    if (std::exchange(_alpha, alpha) != alpha) Repaint();
}

void CanvasGroup::SetGrey(bool grey) {
    if (std::exchange(_grey, grey) != grey) Repaint();
}

void CanvasGroup::OnEnable() {
    GetRectTransform().parts.group = this;
    GetRectTransform().PartsChanged();
}

void CanvasGroup::OnDisable() {
    // DrawList never asks whether a group is enabled, so clearing this pointer is what ends its
    // effect.
    GetRectTransform().parts.group = nullptr;
    GetRectTransform().PartsChanged();
}
