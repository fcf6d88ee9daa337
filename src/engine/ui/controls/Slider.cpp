/*
 * Keeps a number within a range and shows it as a fill amount and a handle position. Setters and
 * pointer input end in SetValueWithoutNotify, which rounds, clamps, stores and redraws; SetValue
 * wraps it and raises the event if the stored number moved. Pointer positions come in through
 * MoveTo as a fraction of the handle's parent.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"

DESCRIBE(Slider) {
    type.Base<Selectable>()
        .Field("value", &Slider::_value)
        .Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("fill", &Slider::_fill)
        .Field("handle", &Slider::_handle);
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compares what was stored, not what was asked for: at a maximum of 1, setting 5 twice raises
    // at most one event.
    if (_value != before) _onValueChanged(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // A share of nothing (0 / 0) shows as empty.
    if (std::isnan(value)) value = _minValue;
    // Rounds before clamping, so the bounds win over whole numbers: with a minimum of 0.5, an
    // input of 0.2 rounds to 0 and is stored as 0.5.
    _value = Math::Clamp(_wholeNumbers ? std::round(value) : value, _minValue, _maxValue);
    ShowValue();
}

float Slider::NormalizedValue() const { return Math::InverseLerp(_minValue, _maxValue, _value); }
void Slider::SetNormalizedValue(float fraction) { SetValue(Math::Lerp(_minValue, _maxValue, fraction)); }

void Slider::SetMinValue(float value) {
    _minValue = value;
    // Clamps the old value to the new bound and redraws even if it stays, because the same value
    // is now another fraction of the range.
    SetValue(_value);
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

Image* Slider::Fill() const { return _fill.Get(); }

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    MoveTo(event.position);
}

// Without a handle, or while not interactable, the drag is offered to the next drag handler above.
bool Slider::WantsDrag(const PointerEvent&) { return _handle && IsInteractable(); }
void Slider::OnDrag(PointerEvent& event) { MoveTo(event.position); }

void Slider::Awake() {
    SetSinks(false);
    if (_handle) Selectable::Awake();
    ShowValue();
}

void Slider::MoveTo(Vector2 screenPoint) {
    if (!_handle || !IsInteractable()) return;
    // The handle's parent is the track and must exist. If its local x runs from -100 to 100, a
    // point at 50 gives 0.75; in a whole-number range of 0 to 10 that is 7.5, stored as 8.
    const RectTransform& track = *_handle->ParentRect();
    const Rect rect = track.GetRect();
    SetNormalizedValue(Math::InverseLerp(rect.x, rect.Max().x, track.ScreenToLocal(screenPoint).x));
}

void Slider::ShowValue() {
    const float fraction = NormalizedValue();
    if (_fill) _fill->SetFillAmount(fraction);
    if (!_handle) return;
    // Both anchors get the same x, so the handle sits at one point of the track; y is kept.
    _handle->SetAnchorMin({fraction, _handle->AnchorMin().y});
    _handle->SetAnchorMax({fraction, _handle->AnchorMax().y});
}
