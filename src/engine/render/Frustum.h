#pragma once

#include <array>

#include "engine/core/Math.h"

// The six planes around what a camera sees.
class Frustum {
public:
    explicit Frustum(const Matrix& worldToClip);

    // May also hold for a box just outside a corner.
    bool Touches(const Bounds& bounds) const;

private:
    std::array<Vector4, 6> _planes;
};
