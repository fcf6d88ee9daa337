#pragma once

#include <optional>

#include "engine/scene/Component.h"

// A volume around its object that rays can hit while it is enabled. It moves, turns and scales with the object.
class Collider : public Component {
    REFLECTED(Collider);

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Bounds WorldBounds() const;

    // How far along the ray it enters; nothing if it misses or starts inside.
    std::optional<float> Raycast(const Ray& ray) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Both in the object's space, about the centre. The ray's direction has any length.
    virtual Vector3 Extents() const = 0;
    virtual std::optional<float> Entry(const Ray& ray) const = 0;

private:
    Vector3 _center;
};

class BoxCollider : public Collider {
    REFLECTED(BoxCollider);

    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }

private:
    Vector3 Extents() const override { return glm::abs(_size) / 2.0f; }
    std::optional<float> Entry(const Ray& ray) const override;

    Vector3 _size{1};
};

class SphereCollider : public Collider {
    REFLECTED(SphereCollider);

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

private:
    Vector3 Extents() const override { return Vector3(_radius); }
    std::optional<float> Entry(const Ray& ray) const override;

    float _radius = 0.5f;
};
