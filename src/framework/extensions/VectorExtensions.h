/*
 * Converts, shifts and partly replaces vectors, taking them by value so that the caller's own
 * stays as it was.
 */
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace VectorExtensions {

// An empty component means keep, so 0 remains a value that can be set.
struct Components {
    std::optional<float> x = {}, y = {}, z = {};
};

inline Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
inline Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0}; }
// With(position, {.y = 5}) replaces only the height.
inline Vector3 With(Vector3 v, Components c) { return {c.x.value_or(v.x), c.y.value_or(v.y), c.z.value_or(v.z)}; }
inline Vector3 Add(Vector3 v, float x, float y, float z) { return v + Vector3(x, y, z); }

}  // namespace VectorExtensions
