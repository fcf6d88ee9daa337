#pragma once

#include "engine/scene/Component.h"

// Shrinks its panel about the panel's pivot, so that the panel and what stands out of it (a window's ribbon over its
// top edge, its close button at a corner) keep inside the parent's rectangle. With the safe area's margins wide, as on
// a phone with a deep notch and round corners, a tall window shows whole and a little smaller rather than reaching
// under the notch; where it fits, it keeps its size.
class ShrinkToFit : public Component {
    REFLECTED(ShrinkToFit);

    // The scale at which an extent that runs `below` and `above` the pivot at full size keeps between `bottom` and
    // `top`: 1 when it fits as it is, never more.
    static float FittingScale(float pivot, float below, float above, float bottom, float top);

private:
    void LateUpdate() override;

    // Smaller than that, reading it matters more than seeing all of it at once.
    float _smallest = 0.7f;
};
