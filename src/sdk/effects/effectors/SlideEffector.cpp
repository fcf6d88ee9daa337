/*
 * Moves an object between its rest position, a zero offset, and an origin that is either a
 * configured offset or a point beyond the canvas edge. Play and reset first call CalculateOrigin,
 * which settles the origin once, and then report a position on the line between the two. The
 * off-screen origin combines a canvas edge point with an element corner, both found from the same
 * direction.
 */
#include "sdk/effects/effectors/SlideEffector.h"

#include <cmath>
#include <limits>

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/effects/TransformationsController.h"

namespace Helvanta::Effects {

namespace {

// The smallest positive float, so an absolute value below it is exactly zero.
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// The point of a rectangle's edge that lies in direction d from its centre.
Vector3 EdgePoint(const RectTransform& rect, Vector3 d) {
    // Dividing by the larger component puts the point on the border: (0.6, 0.8) becomes (0.75, 1),
    // which lies on the edge of maximum y.
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    if (m < Epsilon) return Vector3(0);
    const Rect area = rect.GetRect();
    const Vector2 pivot = rect.Pivot();
    const auto along = [](float dm, float min, float max, float length, float pivot) {
        return std::abs(dm) < Epsilon ? 0 : ::Math::Lerp(min, max, (dm + 1) * 0.5f) + length * (pivot - 0.5f) * 2;
    };
    return {along(d.x / m, area.x, area.x + area.width, area.width, pivot.x),
            along(d.y / m, area.y, area.y + area.height, area.height, pivot.y), 0};
}

// The corner of a rectangle on the far side from direction d.
Vector3 CornerPoint(const RectTransform& rect, Vector3 d) {
    const Rect area = rect.GetRect();
    const Vector2 pivot = rect.Pivot();
    const auto along = [](float d, float min, float max, float length, float pivot) {
        // A negative component picks the minimum side and a positive one the maximum. The pivot
        // term is 0 for a centred pivot.
        return std::abs(d) < Epsilon ? 0 : (d < 0 ? min : max) + length * (pivot - 0.5f) * 2;
    };
    return {along(d.x, area.x, area.x + area.width, area.width, pivot.x),
            along(d.y, area.y, area.y + area.height, area.height, pivot.y), 0};
}

}  // namespace

namespace Internal {
DESCRIBE(SlideEffectorData) { type.Base<EffectorData>(); }
const ClassType& SlideEffectorData::InstanceType() const { return SlideEffector::StaticType(); }

Vector3 SlideEffectorData::ReflectedDirection() const {
    switch (Direction()) {
        case SlideDirection::Top: return {0, 1, 0};
        case SlideDirection::TopRight: return {1, 1, 0};
        case SlideDirection::Right: return {1, 0, 0};
        case SlideDirection::BottomRight: return {1, -1, 0};
        case SlideDirection::Bottom: return {0, -1, 0};
        case SlideDirection::BottomLeft: return {-1, -1, 0};
        case SlideDirection::Left: return {-1, 0, 0};
        case SlideDirection::TopLeft: return {-1, 1, 0};
        case SlideDirection::Custom: break;
    }
    const Vector3 custom = CustomDirectionVector();
    // (3, 4, 0) becomes (0.6, 0.8, 0). A vector too short to normalise gives zero, which avoids
    // dividing by almost nothing.
    const float length = glm::length(custom);
    return length > 0.00001f ? custom / length : Vector3(0);
}
}  // namespace Internal

DESCRIBE(SlideEffector) { type.Base<TransformEffector>(); }

bool SlideEffector::AssignData(std::shared_ptr<Internal::EffectorData> data) {
    return AssignTyped(data, Data, "SlideEffectorData");
}

void SlideEffector::CalculateOrigin() {
    // Measured once and kept, because the off-screen origin is worked out from the element's
    // current position, which play itself changes. While data is missing or the effector is
    // inactive nothing is recorded, and a later call tries again.
    if (_isCalculated || !internalData || !IsActiveAndEnabled()) return;
    _isCalculated = true;
    _originPosition = Data->OffScreen() ? OffScreenOrigin() : Data->Offset();
}

Vector3 SlideEffector::OffScreenOrigin() {
    RectTransform* element = Transform().GetRectTransform();
    const Ref<Canvas> canvas = Node().GetComponentInParent<Canvas>();
    // A zero origin equals the rest position, so without an element or a canvas the slide stands
    // still.
    if (!element || !canvas) return Vector3(0);
    const RectTransform& canvasRect = canvas->GetRectTransform();
    const SceneObject& canvasObject = canvas->Node();
    const Vector3 d = Data->ReflectedDirection();
    const Vector3 e = canvasObject.TransformPoint(EdgePoint(canvasRect, d));
    const Vector3 c = canvasObject.TransformPoint(CornerPoint(*element, d));
    const Vector3 p = canvasObject.Position();
    const Vector3 current = element->Node().Position();
    // Both e and c include the canvas position p, so it is taken off once. With centred pivots,
    // unit scale, a canvas 1920 wide at 0 and an element 200 wide, sliding right gives x = 960 +
    // 100 = 1060.
    const Vector3 w{std::abs(d.x) < Epsilon ? current.x : e.x - p.x + c.x,
                    std::abs(d.y) < Epsilon ? current.y : e.y - p.y + c.y, e.z - p.z + c.z};
    return element->Node().InverseTransformPoint(w);
}

void SlideEffector::ProcessPlayForward(float t, bool transition) {
    CalculateOrigin();
    // An off-screen slide comes in from outside even without a transition, whereas an offset slide
    // then leaves the rest position. An offset of 100 at t = 0.25 gives 75 for SlideIn and 25 for
    // SlideOut.
    Transform().UpdatePosition(TransformationId(), transition || Data->OffScreen() ? SlideIn(t) : SlideOut(t));
}

void SlideEffector::ProcessPlayReversed(float t, bool transition) {
    CalculateOrigin();
    // The two paths swap roles while t stays as it is, since SlideOut(t) is the same point as
    // SlideIn(1 - t).
    Transform().UpdatePosition(TransformationId(), transition || Data->OffScreen() ? SlideOut(t) : SlideIn(t));
}

void SlideEffector::Reset() {
    CalculateOrigin();
    Transform().UpdatePosition(TransformationId(), _originPosition);
}

}  // namespace Helvanta::Effects
