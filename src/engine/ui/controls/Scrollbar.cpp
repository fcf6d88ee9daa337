/*
 * Turns presses and drags along a track into a value from 0 to 1 and shows it by the handle's
 * place. The handle's low edge lies at value * (1 - size) of the track; PlaceHandle applies that
 * formula after changes of value or size, and OnDrag solves it for the value.
 */
#include "engine/ui/controls/Scrollbar.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(Scrollbar) {
    type.Base<Selectable>()
        .Field("value", &Scrollbar::_value)
        .Field("handleSize", &Scrollbar::_size)
        .Field("vertical", &Scrollbar::_vertical)
        .Field("handle", &Scrollbar::_handle);
}

void Scrollbar::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    if (_value != before) _onValueChanged(_value);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    _value = Math::Clamp01(value);
    PlaceHandle();
}

void Scrollbar::SetSize(float size) {
    _size = Math::Clamp01(size);
    PlaceHandle();
}

void Scrollbar::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // The handle stays where it was gripped; beside it, its middle jumps to the finger.
    _grip = TrackFraction(event.position) - _value * (1 - _size);
    // With size 0.2 and value 0.5 the handle covers 0.4 to 0.6. A press at 0.45 keeps its grip of
    // 0.05, so nothing moves; a press at 0.9 lies outside, takes 0.1 as its grip, and OnDrag sets
    // (0.9 - 0.1) / 0.8 = 1.
    if (_grip < 0 || _grip > _size) _grip = _size / 2;
    OnDrag(event);
}

void Scrollbar::OnDrag(PointerEvent& event) {
    // A handle as long as its track has no room to move, and 1 - _size would be a division by
    // zero.
    if (IsInteractable() && _size < 1) SetValue((TrackFraction(event.position) - _grip) / (1 - _size));
}

void Scrollbar::Awake() {
    Selectable::Awake();
    SetSinks(false);
    PlaceHandle();
}

float Scrollbar::TrackFraction(Vector2 screenPoint) const {
    const RectTransform& track = *_handle->ParentRect();
    const Rect rect = track.GetRect();
    return Math::InverseLerp(rect.Min()[Axis()], rect.Max()[Axis()], track.ScreenToLocal(screenPoint)[Axis()]);
}

void Scrollbar::PlaceHandle() {
    // Across the track the anchors stay at 0 and 1, so the handle is anchored to its full breadth.
    Vector2 min(0), max(1);
    min[Axis()] = _value * (1 - _size);
    max[Axis()] = min[Axis()] + _size;
    _handle->SetAnchorMin(min);
    _handle->SetAnchorMax(max);
}
