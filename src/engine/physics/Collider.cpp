/*
 * Finds where rays enter a volume, and keeps the list in Physics to the colliders that are
 * enabled. Raycast takes the ray into the object's space, about the centre, so that the Entry of
 * each shape need not deal with placement or scale. WorldBounds builds its box from the Extents of
 * the same shape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/physics/Physics.h"

DESCRIBE(Collider) { type.Base<Component>().Field("center", &Collider::_center); }
DESCRIBE(BoxCollider) { type.Base<Collider>().Field("size", &BoxCollider::_size); }
DESCRIBE(SphereCollider) { type.Base<Collider>().Field("radius", &SphereCollider::_radius); }

Bounds Collider::WorldBounds() const { return Bounds{_center, Extents()}.Transformed(Node().WorldMatrix()); }

std::optional<float> Collider::Raycast(const Ray& ray) const {
    if (glm::determinant(Node().WorldMatrix()) == 0) return {};
    const Matrix toLocal = glm::inverse(Node().WorldMatrix());
    // With a w of 0 the direction is not translated, and it is not normalised again: at scale 2 it
    // comes out half as long, so the entry still measures along the caller's ray.
    const std::optional<float> entry =
        Entry({Vector3(toLocal * Vector4(ray.origin, 1)) - _center, toLocal * Vector4(ray.direction, 0)});
    // An empty entry compares less than zero, so a miss ends here too.
    return entry >= 0.0f ? entry : std::nullopt;
}

void Collider::OnEnable() { Engine::Get<Physics>()._colliders.push_back(this); }
void Collider::OnDisable() { std::erase(Engine::Get<Physics>()._colliders, this); }

std::optional<float> BoxCollider::Entry(const Ray& ray) const {
    const Vector3 extents = Extents();
    float exit = std::numeric_limits<float>::max(), entry = -exit;
    for (int axis = 0; axis < 3; ++axis) {
        if (ray.direction[axis] == 0) {
            if (std::abs(ray.origin[axis]) > extents[axis]) return {};
            continue;
        }
        const float middle = -ray.origin[axis] / ray.direction[axis];
        const float half = extents[axis] / std::abs(ray.direction[axis]);
        // The ray is inside the box only while it is within all three spans: the latest entry to
        // the earliest exit.
        entry = std::max(entry, middle - half);
        exit = std::min(exit, middle + half);
    }
    return entry <= exit ? std::optional(entry) : std::nullopt;
}

std::optional<float> SphereCollider::Entry(const Ray& ray) const {
    // From the closest point, which stays exact for a small sphere far away.
    const float lengthSquared = glm::dot(ray.direction, ray.direction);
    const float closest = -glm::dot(ray.origin, ray.direction) / lengthSquared;
    const Vector3 miss = ray.PointAt(closest);
    const float depthSquared = _radius * _radius - glm::dot(miss, miss);
    if (depthSquared < 0) return {};
    // Dividing by the squared length turns the half chord into steps along the ray.
    return closest - std::sqrt(depthSquared / lengthSquared);
}
