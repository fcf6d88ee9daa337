/*
 * Spreads the children of its node around a circle in local coordinates, and can number their
 * names.
 */
#include "world/props/PlaceInCircle.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(PlaceInCircle) {
    type.Base<Component>().Field("radius", &PlaceInCircle::_radius).Field("center", &PlaceInCircle::_center);
}

void PlaceInCircle::PositionsAroundCircle() {
    const int count = Node().ChildCount();
    for (int i = 0; i < count; ++i) {
        // Four children stand at 0, 90, 180 and 270 degrees, the first on the positive x side.
        // Without children the loop is skipped, so the count is never zero here.
        const float angle = 2 * Math::Pi * static_cast<float>(i) / static_cast<float>(count);
        const Vector3 position(_center + Vector2(std::cos(angle), std::sin(angle)) * _radius, 0);
        Node().Child(i).SetLocalPosition(position);
        Node().Child(i).SetRotation(Math::LookRotation(Math::Forward, position));
    }
}

void PlaceInCircle::RenamePoints(const std::string& name) {
    for (int i = 0; i < Node().ChildCount(); ++i) Node().Child(i).SetName(name + std::to_string(i));
}
