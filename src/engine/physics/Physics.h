#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Collider;

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    float distance = 0;
};

// Questions to the enabled colliders.
class Physics {
public:
    // Nearest first. The mask has one bit per layer.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = -1);
    static std::span<Collider* const> Colliders();

private:
    friend class Collider;

    std::vector<Collider*> _colliders;
};
