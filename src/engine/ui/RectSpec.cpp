/*
 * Turns the short form of a rectangle into a full placement, one axis at a time, and converts
 * margins to and from text.
 */
#include "engine/ui/RectSpec.h"

#include <fmt/format.h>

#include "engine/core/reflection/Describe.h"

DESCRIBE(RectPlacement) {
    type.Field("anchorMin", &RectPlacement::anchorMin)
        .Field("anchorMax", &RectPlacement::anchorMax)
        .Field("pivot", &RectPlacement::pivot)
        .Field("position", &RectPlacement::position)
        .Field("sizeDelta", &RectPlacement::sizeDelta);
}

Vector2 AnchorPoint(Anchor anchor) {
    switch (anchor) {
        case Anchor::Center: break;
        case Anchor::Left: return {0, 0.5f};
        case Anchor::Right: return {1, 0.5f};
        case Anchor::Top: return {0.5f, 1};
        case Anchor::Bottom: return {0.5f, 0};
        case Anchor::TopLeft: return {0, 1};
        case Anchor::TopRight: return {1, 1};
        case Anchor::BottomLeft: return {0, 0};
        case Anchor::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

Scalar Margins::ToScalar() const { return fmt::format("{} {} {} {}", left, top, right, bottom); }

Margins Margins::FromScalar(const Scalar& scalar) {
    const std::vector<float> n = ScalarToNumbers(scalar);
    switch (n.size()) {
        // The order is left, top, right, bottom, so "8 4" gives 8 at the left and right and 4 at
        // the top and bottom.
        case 1: return {n[0], n[0], n[0], n[0]};
        case 2: return {n[0], n[1], n[0], n[1]};
        case 4: return {n[0], n[1], n[2], n[3]};
        default: throw DataError("expected one number, \"horizontal vertical\" or \"left top right bottom\"");
    }
}

RectPlacement RectSpec::Resolve() const {
    const Vector2 point = AnchorPoint(anchor);
    RectPlacement placed;
    placed.pivot = pivot.value_or(point);
    for (int axis : {0, 1}) {
        // A sized axis has both anchors at one point; any other spans the parent. Anchors that are
        // given win over both.
        const bool sized = size[axis] > 0 || Fits(axis);
        const float low = placed.anchorMin[axis] = anchorMin ? (*anchorMin)[axis] : sized ? point[axis] : 0;
        const float high = placed.anchorMax[axis] = anchorMax ? (*anchorMax)[axis] : sized ? point[axis] : 1;
        // Between spread anchors this is a difference from the parent's span: margins of 10 and 10
        // in a span of 200 give -20, so 180 remains.
        placed.sizeDelta[axis] = low == high ? size[axis] : -margin.Sum()[axis];
        // The margin pushes away from the edge that the pivot leans to.
        const float push = Math::LerpUnclamped(margin.Min()[axis], -margin.Max()[axis], placed.pivot[axis]);
        // Left 10 and right 30 with the pivot at 0.5 push by -10, which is where the middle
        // between those margins lies.
        placed.position[axis] = pos[axis] + push;
    }
    return placed;
}
