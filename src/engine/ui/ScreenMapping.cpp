/*
 * Maps points of a rectangle's plane to the screen and back with a 3 by 3 matrix, dividing by the
 * third coordinate for perspective.
 */
#include "engine/ui/ScreenMapping.h"

#include <limits>

// Drops the column for local z, which is taken as 0, and the row for depth.
ScreenMapping::ScreenMapping(const Matrix& m)
    : _toScreen(m[0].x, m[0].y, m[0].w, m[1].x, m[1].y, m[1].w, m[3].x, m[3].y, m[3].w) {}

Rect ScreenMapping::Bounds(const Rect& local) const {
    Vector2 min(std::numeric_limits<float>::max());
    Vector2 max = -min;
    for (float x : {local.x, local.x + local.width}) {
        for (float y : {local.y, local.y + local.height}) {
            const Vector3 corner = _toScreen * Vector3(x, y, 1);
            // A single corner at or behind the camera empties the whole result.
            if (corner.z <= 0) return {};
            min = glm::min(min, Vector2(corner) / corner.z);
            max = glm::max(max, Vector2(corner) / corner.z);
        }
    }
    return Rect::FromCorners(min, max);
}

std::optional<Vector2> ScreenMapping::ToLocal(Vector2 screenPoint) const {
    if (std::abs(glm::determinant(_toScreen)) < 1e-12f) return {};
    const Vector3 local = glm::inverse(_toScreen) * Vector3(screenPoint, 1);
    if (local.z <= 0) return {};
    return Vector2(local) / local.z;
}
