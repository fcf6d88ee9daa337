#pragma once

#include "engine/core/Math.h"

// A rounded rectangle with everything that makes it a panel, a button, a pill,
// a disc or a glow. Lengths are in local units; all but the shadow lies inside
// the rectangle it is drawn into.
struct Shape {
    // At most half the shorter side takes effect, so a large radius makes a pill
    // or a disc.
    float radius = 0;
    // The fill runs from top to bottom, or from left (top) to right (bottom) when
    // horizontal.
    Color top{1, 1, 1, 1};
    Color bottom{1, 1, 1, 1};
    bool horizontal = false;

    float outline = 0;
    Color outlineColor{0.102f, 0.059f, 0.227f, 1};
    // The heights of the darker band along the bottom and of the lighter edge
    // along the top.
    float lip = 0;
    float highlight = 0;
    // The width over which the edge fades out. Half the shorter side of a disc
    // makes a round glow.
    float softness = 0;

    // Drawn underneath, when its colour is not transparent. Without an offset it
    // is a halo.
    Color shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{0, -8};
    float shadowBlur = 12;

    bool operator==(const Shape&) const = default;
};
