#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

class Text;

// Bends the text on its object along a curve that spans the letters from first to last.
// The curve and its scale may be animated.
class WarpText : public Component {
    REFLECTED(WarpText);

    Curve VertexCurve{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}};
    float CurveScale = 1;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _warping.Dispose(); }
    void LateUpdate() override;

    Ref<Text> _textComponent;
    Subscription _warping;
    // What the letters were last bent by.
    Curve _shownCurve;
    float _shownScale = 0;
};
