/*
 * Bends the laid-out text along the curve, by a strength that depends on how wide the text is.
 */
#include "ui/effects/LurvanWarpText.h"

#include "engine/core/reflection/Describe.h"
#include "ui/effects/TextBending.h"

DESCRIBE(LurvanWarpText) {
    type.Base<Text>()
        .Field("vertexCurve", &LurvanWarpText::_vertexCurve)
        .Field("curveScale", &LurvanWarpText::_curveScale);
}

void LurvanWarpText::Reshape(TextLayout& layout) {
    const Rect box = GetRectTransform().GetRect();
    // Guards the division below.
    if (box.width <= 0) return;
    // With a scale of 10, a text of 150 in a box of 300 bends by 5; one wider than the box stays
    // at 10.
    TextBending::AlongCurve(layout, _vertexCurve, _curveScale * Math::Clamp01(PreferredWidth() / box.width), box);
}
