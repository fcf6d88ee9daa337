/*
 * Turns setting values into what a row shows, and taps or slider moves into reports.
 * SetDisplayedValue stores the value and calls the row's own Show. Input goes the other way,
 * through Report to the callback, and leaves _value as it was, so a second tap on a toggle before
 * its owner answers reports the same value again.
 */
#include "windows/settings/SettingsElements.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(SettingsWindowElement) { type.Base<Component>(); }

void SettingsWindowElement::SetDisplayedValue(SettingValue value, bool animate) {
    // Stored before Show, because the overrides read _value and are not handed the value.
    _value = std::move(value);
    Show(animate);
}

void SettingsWindowElement::Report(const SettingValue& value) const {
    // Input on a row without a callback is dropped.
    if (_callback) _callback(value);
}

void SettingsWindowElement::OnClick(const Ref<Button>& button, std::function<void()> handler) {
    Keep(button->OnClick().Subscribe(std::move(handler)));
}
// Unit is the variant's first alternative and so what a row holds before its first value; it
// counts as off. A float, a string or dropdown data throws std::bad_variant_access here.
bool SettingsWindowElement::IsOn() const { return !std::holds_alternative<Unit>(_value) && std::get<bool>(_value); }

DESCRIBE(SettingsButtonElement) { type.Base<SettingsWindowElement>().Field("button", &SettingsButtonElement::_button); }

void SettingsButtonElement::Awake() {
    OnClick(_button, [this] { Report(Unit()); });
}

DESCRIBE(SettingsButtonSwapElement) {
    type.Base<SettingsWindowElement>()
        .Field("buttonFalse", &SettingsButtonSwapElement::_buttonFalse)
        .Field("buttonTrue", &SettingsButtonSwapElement::_buttonTrue);
}

void SettingsButtonSwapElement::Awake() {
    // Both buttons share one handler. The state is read at the time of the tap, not when the
    // handler is made.
    for (const Ref<Button>& button : {_buttonFalse, _buttonTrue}) OnClick(button, [this] { Report(IsOn()); });
}

void SettingsButtonSwapElement::Show(bool animate) {
    _buttonTrue->Node().SetActive(IsOn());
    _buttonFalse->Node().SetActive(!IsOn());
}

DESCRIBE(SettingsSwapToggleElement) {
    type.Base<SettingsWindowElement>()
        .Field("button", &SettingsSwapToggleElement::_button)
        .Field("onObject", &SettingsSwapToggleElement::_onObject)
        .Field("offObject", &SettingsSwapToggleElement::_offObject);
}

void SettingsSwapToggleElement::Awake() {
    OnClick(_button, [this] { Report(!IsOn()); });
}

void SettingsSwapToggleElement::Show(bool animate) {
    // With either object left out neither is switched, which lets a derived row such as
    // SettingsToggleElement do with its knob alone.
    if (!_onObject || !_offObject) return;
    _onObject->SetActive(IsOn());
    _offObject->SetActive(!IsOn());
}

DESCRIBE(SettingsToggleElement) {
    type.Base<SettingsSwapToggleElement>()
        .Field("fromToXPosition", &SettingsToggleElement::_fromToXPosition)
        .Field("animationDuration", &SettingsToggleElement::_animationDuration)
        .Field("movableElement", &SettingsToggleElement::_movableElement);
}

void SettingsToggleElement::Show(bool animate) {
    SettingsSwapToggleElement::Show(animate);
    // A slide still running is ended first, or it would go on moving the knob against the new
    // target. The new slide starts from wherever the knob was left.
    _slide.Dispose();
    const auto place = [this](float x) { _movableElement->SetAnchoredPosition({x, 0}); };
    const float start = _movableElement->AnchoredPosition().x;
    // The bool picks the coordinate: off takes x and on takes y, which is -60 and 60 by default.
    const float target = _fromToXPosition[IsOn()];
    if (!animate || start == target) return place(target);
    // The time shrinks with the distance left, so the knob's speed stays the same. With the
    // defaults, a knob caught at 0 on its way to 60 has 60 of 120 to go and takes 0.5 * 0.5 = 0.25
    // seconds. The absolute value covers slides in either direction.
    const float seconds = _animationDuration * std::abs((target - start) / (_fromToXPosition.y - _fromToXPosition.x));
    _slide = Tweens::Value(*this, start, target, seconds, place).SetEase(Ease::Linear).AsSubscription();
}

DESCRIBE(SettingsSliderElement) { type.Base<SettingsWindowElement>().Field("slider", &SettingsSliderElement::_slider); }

// Read from the slider itself, since dragging moves it without changing _value.
SettingValue SettingsSliderElement::GetDisplayedValue() const { return _slider->Value(); }
// Set without notifying, so that a value shown by the owner does not come back through the handler
// from Awake as if the player had moved the slider.
void SettingsSliderElement::Show(bool animate) { _slider->SetValueWithoutNotify(std::get<float>(_value)); }

void SettingsSliderElement::Awake() {
    Keep(_slider->OnValueChanged().Subscribe([this](float value) { Report(value); }));
}

DESCRIBE(SettingsLabelElement) { type.Base<SettingsWindowElement>().Field("_label", &SettingsLabelElement::_label); }

void SettingsLabelElement::Show(bool animate) { _label->SetText({{"VALUE", std::get<std::string>(_value)}}); }

DESCRIBE(SettingsLabelValueElement) {
    // The described name "_value" stands for the text member _text, not for the base class's
    // _value.
    type.Base<SettingsWindowElement>().Field("_value", &SettingsLabelValueElement::_text);
}

void SettingsLabelValueElement::Show(bool animate) { _text->SetText(std::get<std::string>(_value)); }
