/*
 * Gives the world corners of an element from its collider, mesh or rectangle, by way of the two
 * CornersOf overloads. Callers must not count on a fixed number of points: bounds give two, a
 * rectangle gives four.
 */
#include "ui/registered/WorldBoundsComponent.h"

#include "engine/core/reflection/Describe.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(WorldBoundsComponent) { type.Base<Component>(); }
DESCRIBE(ColliderWorldBounds) { type.Base<WorldBoundsComponent>(); }
DESCRIBE(RectTransformWorldBounds) { type.Base<WorldBoundsComponent>(); }
DESCRIBE(WorldPosWorldBounds) { type.Base<WorldBoundsComponent>(); }

DESCRIBE(MeshBoundsWorldBounds) {
    type.Base<WorldBoundsComponent>().Field("meshRenderer", &MeshBoundsWorldBounds::_meshRenderer);
}

std::vector<Vector3> WorldBoundsComponent::CornersOf(const RectTransform& rect) {
    const std::array<Vector3, 4> corners = rect.WorldCorners();
    return {corners.begin(), corners.end()};
}

std::vector<Vector3> ColliderWorldBounds::WorldBounds() const {
    return CornersOf(GetComponent<Collider>()->WorldBounds());
}
// The renderer comes from a described field and so may sit on another node, while the collider is
// looked up through this component.
std::vector<Vector3> MeshBoundsWorldBounds::WorldBounds() const { return CornersOf(_meshRenderer->WorldBounds()); }
std::vector<Vector3> RectTransformWorldBounds::WorldBounds() const { return CornersOf(*GetComponent<RectTransform>()); }
