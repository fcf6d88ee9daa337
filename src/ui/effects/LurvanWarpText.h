#pragma once

#include "engine/core/Curve.h"
#include "engine/ui/Text.h"

// A text that follows a curve across its rectangle, as a title follows its ribbon.
// The less of the rectangle it fills, the less it bends.
class LurvanWarpText : public Text {
    REFLECTED(LurvanWarpText);

private:
    void Reshape(TextLayout& layout) override;

    Curve _vertexCurve = Curve::Constant(0);
    float _curveScale = 1;
};
