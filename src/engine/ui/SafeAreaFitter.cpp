/*
 * Turns the safe area's pixel corners into fractions of the screen each frame and, when they
 * differ from the last ones, makes them its rectangle's anchors.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/app/Screen.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(SafeAreaFitter) { type.Base<UiComponent>(); }

void SafeAreaFitter::LateUpdate() {
    const Rect pixels = Screen::SafeArea();
    const Rect area = Rect::FromCorners(pixels.Min() / Screen::Size(), pixels.Max() / Screen::Size());
    if (area == _area) return;
    _area = area;
    GetRectTransform().SetAnchorMin(area.Min());
    GetRectTransform().SetAnchorMax(area.Max());
}
