/*
 * Casts rays against the list that colliders join when enabled and leave when disabled.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    // At unit length, what Raycast returns is a distance in world units, comparable with
    // maxDistance.
    const Ray unit{ray.origin, Math::Normalized(ray.direction)};
    std::vector<RaycastHit> hits;
    for (Collider* collider : Colliders()) {
        if ((static_cast<unsigned>(layerMask) >> collider->Node().Layer() & 1u) == 0) continue;
        const std::optional<float> distance = collider->Raycast(unit);
        if (distance && *distance <= maxDistance) hits.push_back({collider, unit.PointAt(*distance), *distance});
    }
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

// A view of the live list: enabling or disabling a collider can invalidate it.
std::span<Collider* const> Physics::Colliders() { return Engine::Get<Physics>()._colliders; }
