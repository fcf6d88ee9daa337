/*
 * Takes six planes out of a clip matrix and measures boxes against them by centre and extents,
 * without projecting a corner.
 */
#include "engine/render/Frustum.h"

Frustum::Frustum(const Matrix& worldToClip) {
    const Matrix rows = glm::transpose(worldToClip);
    _planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

bool Frustum::Touches(const Bounds& bounds) const {
    const auto& [center, extents] = bounds;
    for (const Vector4& plane : _planes) {
        const float distance = plane.x * center.x + plane.y * center.y + plane.z * center.z + plane.w;
        const float reach =
            std::abs(plane.x) * extents.x + std::abs(plane.y) * extents.y + std::abs(plane.z) * extents.z;
        // With a distance of -3 and a reach of 2, even the box's nearest corner lies behind the
        // plane.
        if (distance + reach < 0) return false;
    }
    return true;
}
