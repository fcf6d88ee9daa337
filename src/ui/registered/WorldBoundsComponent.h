#pragma once

#include <vector>

#include "engine/scene/Component.h"

class MeshRenderer;
class RectTransform;

// Where a registered element is, for the tutorial to point at.
class WorldBoundsComponent : public Component {
    REFLECTED(WorldBoundsComponent);

    virtual std::vector<Vector3> WorldBounds() const = 0;

    // The least and the greatest corner; and all four.
    static std::vector<Vector3> CornersOf(const Bounds& bounds) { return {bounds.Min(), bounds.Max()}; }
    static std::vector<Vector3> CornersOf(const RectTransform& rect);
};

class ColliderWorldBounds : public WorldBoundsComponent {
    REFLECTED(ColliderWorldBounds);

    std::vector<Vector3> WorldBounds() const override;
};

class MeshBoundsWorldBounds : public WorldBoundsComponent {
    REFLECTED(MeshBoundsWorldBounds);

    std::vector<Vector3> WorldBounds() const override;

private:
    Ref<MeshRenderer> _meshRenderer;
};

class RectTransformWorldBounds : public WorldBoundsComponent {
    REFLECTED(RectTransformWorldBounds);

    std::vector<Vector3> WorldBounds() const override;
};

// Its position four times, as a rectangle without a size.
class WorldPosWorldBounds : public WorldBoundsComponent {
    REFLECTED(WorldPosWorldBounds);

    std::vector<Vector3> WorldBounds() const override { return std::vector<Vector3>(4, Node().Position()); }
};
