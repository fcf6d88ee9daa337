/*
 * Bends the glyphs whenever the text is laid out, and asks for a new layout once the curve or
 * scale differs from what the last bending used.
 */
#include "ui/effects/WarpText.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "ui/effects/TextBending.h"

DESCRIBE(WarpText) {
    type.Base<Component>().Field("VertexCurve", &WarpText::VertexCurve).Field("CurveScale", &WarpText::CurveScale);
}

void WarpText::Awake() { _textComponent = GetComponent<Text>(); }

void WarpText::OnEnable() {
    _warping = _textComponent->OnLaidOut.Subscribe([this](TextLayout& layout) {
        _shownCurve = VertexCurve;
        _shownScale = CurveScale;
        TextBending::AlongCurve(layout, VertexCurve, CurveScale, layout.GetBounds());
    });
    // Letters laid out before the subscription have not been through the bending.
    _textComponent->Invalidate();
}

void WarpText::LateUpdate() {
    if (CurveScale != _shownScale || VertexCurve != _shownCurve) _textComponent->Invalidate();
}
