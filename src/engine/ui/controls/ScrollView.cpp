/*
 * Scrolls by changing the content's anchored position, on behalf of drags, the wheel, scrollbars
 * and its own momentum. TravelOn works out the positions that show the two ends of an axis, and
 * the rest clamps, normalizes and springs against them. During a drag OnDrag places the content
 * while LateUpdate only measures its speed; after the release LateUpdate coasts on with that
 * speed. LateUpdate then ends in Report, which compares against what it last reported, so
 * scrollbars and listeners learn of a move there, whatever caused it.
 */
#include "engine/ui/controls/ScrollView.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/controls/Scrollbar.h"

namespace {

// Lengths are canvas units.
constexpr float SpeedLeftAfterASecond = 0.1f;
constexpr float RestSpeed = 8;
constexpr float FlingSpeed = 500;
constexpr float SpringSeconds = 0.1f;
constexpr float VelocityResponse = 14;
constexpr float WheelStep = 160;
constexpr float SmallestHandle = 0.08f;

// Pulling past an end moves the content less and less.
float Resisted(float overshoot, float viewSize) {
    // The result approaches viewSize without reaching it: in a view of 400, an overshoot of 100
    // moves the content by about 48 and one of 400 by about 142. viewSize is a divisor and must
    // not be zero.
    constexpr float Give = 0.55f;
    return std::copysign(viewSize - viewSize / (std::abs(overshoot) * Give / viewSize + 1), overshoot);
}

}  // namespace

DESCRIBE(ScrollView) {
    type.Base<UiComponent>()
        .Field("content", &ScrollView::_content)
        .Field("horizontal", &ScrollView::_horizontal)
        .Field("vertical", &ScrollView::_vertical)
        .Field("elastic", &ScrollView::_elastic)
        .Field("horizontalScrollbar", &ScrollView::_horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollView::_verticalScrollbar);
}

RectTransform& ScrollView::GetContent() const { return *_content; }
RectTransform& ScrollView::Viewport() const { return RectTransform::Of(*_content->Node().RawParent()); }
Scrollbar* ScrollView::HorizontalScrollbar() const { return _horizontalScrollbar.Get(); }
Scrollbar* ScrollView::VerticalScrollbar() const { return _verticalScrollbar.Get(); }

float ScrollView::Travel::Clamp(float position) const { return Math::Clamp(position, atOne, atZero); }

ScrollView::Travel ScrollView::TravelOn(int axis) const {
    const Rect view = Viewport().GetRect();
    const Rect content = _content->GetRect();
    const float lowEdge = _content->Node().LocalPosition()[axis] + content.Min()[axis];
    // The anchored position at which the low edges of content and viewport meet: the present one
    // plus the gap between the edges. Working with the gap avoids having to know how the anchors
    // offset the anchored position.
    const float flush = _content->AnchoredPosition()[axis] + view.Min()[axis] - lowEdge;
    const float hidden = content.Size()[axis] - view.Size()[axis];
    // Content of 300 in a view of 100 hides 200. It must move 200 toward the low side to show its
    // far end, so atOne is the smaller number, as Clamp and Length expect.
    if (hidden > 0) return {flush, flush - hidden};
    // Content that fits has a single resting place, chosen by its pivot, and a Length of 0.
    // Content of 40 in a view of 100 gives hidden = -60: pivot 0 rests at the low edge, pivot 1
    // rests 60 further, at the high edge.
    const float rest = flush - hidden * _content->Pivot()[axis];
    return {rest, rest};
}

void ScrollView::MoveContent(int axis, float position) {
    Vector2 moved = _content->AnchoredPosition();
    moved[axis] = position;
    _content->SetAnchoredPosition(moved);
}

Vector2 ScrollView::NormalizedPosition() const {
    // An axis without travel keeps these values, left and top, and is not divided by its zero
    // length.
    Vector2 position(0, 1);
    for (int axis : {0, 1}) {
        const Travel travel = TravelOn(axis);
        if (travel.Length() > 0)
            position[axis] = (travel.atZero - _content->AnchoredPosition()[axis]) / travel.Length();
    }
    return position;
}

void ScrollView::SetNormalizedPosition(int axis, float position) {
    Engine::Get<CanvasSystem>().Settle();
    const Travel travel = TravelOn(axis);
    MoveContent(axis, Math::Lerp(travel.atZero, travel.atOne, position));
    // Otherwise a fling still under way would carry the content off the position just set.
    _velocity[axis] = 0;
}

Vector2 ScrollView::NormalizedPositionOf(const RectTransform& target) {
    Engine::Get<CanvasSystem>().Settle();
    // Summed in local units, because a window that is still hidden may be scaled to nothing.
    Vector2 center = target.GetRect().Center();
    for (const SceneObject* object = &target.Node(); object && object != &_content->Node();
         object = object->RawParent()) {
        center += Vector2(object->LocalPosition());
    }
    const Vector2 view = Viewport().Size();
    // At least 1, so that content no larger than the view does not divide by zero.
    const Vector2 hidden = glm::max(_content->Size() - view, 1.0f);
    // With content of 1000, a view of 200 and a target centred 600 above the low edge, this is
    // (600 - 100) / 800 = 0.625. A centre at 50 would give a negative number and is held at 0.
    return glm::clamp((center - _content->GetRect().Min() - view / 2.0f) / hidden, 0.0f, 1.0f);
}

void ScrollView::ScrollTo(const RectTransform& target) {
    const Vector2 position = NormalizedPositionOf(target);
    for (int axis : {0, 1}) {
        // NormalizedPositionOf has already settled the layout, so the travel read here fits the
        // current sizes.
        if (TravelOn(axis).Length() > 0) SetNormalizedPosition(axis, position[axis]);
    }
}

void ScrollView::OnPotentialDrag(PointerEvent& event) {
    // A finger that stops a fling does not mean the row that happens to be under it.
    if (glm::length(_velocity) > FlingSpeed) event.eligibleForClick = false;
    StopMovement();
}

bool ScrollView::WantsDrag(const PointerEvent& event) {
    const Vector2 moved = glm::abs(event.position - event.pressPosition);
    // The larger part of the movement picks the axis, and a tie counts as vertical. A view that
    // moves only vertically thus declines a mostly sideways drag.
    return Moves(moved.x > moved.y ? 0 : 1);
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    _dragging = true;
    // The point before this event's movement, so that the first OnDrag includes that movement too.
    // It is taken in the viewport's space, because the content's own space moves with the drag.
    _grabPoint = Viewport().ScreenToLocal(event.position - event.delta);
    _grabbedAt = _content->AnchoredPosition();
}

void ScrollView::OnDrag(PointerEvent& event) {
    // Measured from the grab rather than added up step by step, so the resistance past an end is
    // applied once to the whole overshoot and undone when the finger returns.
    const Vector2 wanted = _grabbedAt + Viewport().ScreenToLocal(event.position) - _grabPoint;
    for (int axis : {0, 1}) {
        if (!Moves(axis)) continue;
        const float inside = TravelOn(axis).Clamp(wanted[axis]);
        const float beyond = Resisted(wanted[axis] - inside, std::max(Viewport().Size()[axis], 1.0f));
        MoveContent(axis, inside + (_elastic ? beyond : 0));
    }
}

void ScrollView::OnEndDrag(PointerEvent&) { _dragging = false; }

void ScrollView::OnScroll(PointerEvent& event) {
    const int axis = _vertical ? 1 : 0;
    if (!Moves(axis)) return;
    // A positive step moves the content 160 down, toward showing its top, or 160 right, toward
    // showing its left end. The clamp below lets the wheel stop at an end without overshooting,
    // even in an elastic view.
    const float step = event.wheelSteps * WheelStep * (axis == 1 ? -1.0f : 1.0f);
    MoveContent(axis, TravelOn(axis).Clamp(_content->AnchoredPosition()[axis] + step));
    StopMovement();
}

void ScrollView::Awake() {
    HitArea::Ensure(Node());
    for (int axis : {0, 1}) {
        if (Scrollbar* bar = ScrollbarOn(axis)) {
            // Report hands values back with SetValueWithoutNotify, so this subscription does not
            // answer its own changes.
            Keep(bar->OnValueChanged().Subscribe([this, axis](float value) { SetNormalizedPosition(axis, value); }));
        }
    }
}

void ScrollView::OnDisable() {
    _dragging = false;
    StopMovement();
}

void ScrollView::OnRestingChanged() {
    if (!Resting()) return;
    // Nobody would see a fling coast on or an end spring back: it stops where it is, within its ends.
    StopMovement();
    if (_dragging || !_content) return;
    for (int axis : {0, 1}) {
        if (!Moves(axis)) continue;
        const float position = _content->AnchoredPosition()[axis];
        if (const float inside = TravelOn(axis).Clamp(position); inside != position) MoveContent(axis, inside);
    }
}

void ScrollView::LateUpdate() {
    const float seconds = Time::UnscaledDeltaTime();
    // The speed below is divided by this time.
    if (seconds <= 0) return;
    if (_dragging) {
        // _lastPosition is still the one from the last Report, so this has to run before the
        // Report below.
        const Vector2 speed = (_content->AnchoredPosition() - _lastPosition) / seconds;
        // The speed is smoothed so that one uneven frame does not decide the fling: at 60 frames a
        // second it takes over about 23% of the difference each frame.
        _velocity = Math::Lerp(_velocity, speed, seconds * VelocityResponse);
    } else {
        for (int axis : {0, 1}) Coast(axis, seconds);
    }
    Report();
}

void ScrollView::Coast(int axis, float seconds) {
    float& speed = _velocity[axis];
    if (!Moves(axis)) {
        speed = 0;
        return;
    }
    const Travel travel = TravelOn(axis);
    const float position = _content->AnchoredPosition()[axis];
    const float inside = travel.Clamp(position);
    // More than half a unit past an end, the spring brings the content back; closer than that, the
    // code below puts it on the end exactly.
    if (_elastic && std::abs(inside - position) > 0.5f) {
        return MoveContent(axis, Math::SmoothDamp(position, inside, speed, SpringSeconds, seconds));
    }
    // The power makes the slowing independent of the frame rate: half a second leaves 0.1 ^ 0.5,
    // about 32%, whether in 30 steps or in 15.
    speed *= std::pow(SpeedLeftAfterASecond, seconds);
    if (std::abs(speed) < RestSpeed || inside != position) speed = 0;
    // Content at rest is left untouched instead of being placed anew each frame.
    if (speed == 0 && std::abs(inside - position) < 0.01f) return;
    const float next = inside + speed * seconds;
    // An elastic view may fly past its end here and is sprung back from the next frame on.
    MoveContent(axis, _elastic ? next : travel.Clamp(next));
}

void ScrollView::Report() {
    const Vector2 position = _content->AnchoredPosition();
    const Vector2 shown = Viewport().Size() / glm::max(_content->Size(), 1.0f);
    // _lastShown starts at -1, a share no view can have, so the first call gets past this check.
    // Sizes count as well as the position, because content that grows changes the handles without
    // moving.
    if (position == _lastPosition && shown == _lastShown) return;
    _lastPosition = position;
    _lastShown = shown;

    const Vector2 normalized = NormalizedPosition();
    for (int axis : {0, 1}) {
        Scrollbar* bar = ScrollbarOn(axis);
        if (!bar) continue;
        bar->Node().SetActive(shown[axis] < 1);
        // The floor keeps a handle for long content: a view showing 2% of it still gets a handle
        // of 8% of the track.
        bar->SetSize(std::max(shown[axis], SmallestHandle));
        bar->SetValueWithoutNotify(normalized[axis]);
    }
    _onValueChanged(normalized);
}
