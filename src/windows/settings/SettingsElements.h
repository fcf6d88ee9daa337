#pragma once

#include <variant>

#include "engine/core/rx/Observable.h"
#include "engine/scene/Template.h"

class Button;
class LocalizedLabel;
class RectTransform;
class Slider;
class Text;

struct DropdownData {
    // Text keys.
    std::vector<std::string> Content;
    std::string SelectedElement;
};

// A button's row has no value: Unit. Asking a value for another type than it has throws.
using SettingValue = std::variant<Unit, bool, float, std::string, DropdownData>;

// One row of the settings window. Input only reaches the callback; its owner decides what the row shows then.
class SettingsWindowElement : public Component {
    REFLECTED(SettingsWindowElement);

    void SetCallback(std::function<void(const SettingValue&)> callback) { _callback = std::move(callback); }
    void SetDisplayedValue(SettingValue value, bool animate);
    virtual SettingValue GetDisplayedValue() const { return _value; }

protected:
    virtual void Show(bool animate) {}
    void Report(const SettingValue& value) const;
    // For Awake.
    void OnClick(const Ref<Button>& button, std::function<void()> handler);
    bool IsOn() const;

    SettingValue _value;

private:
    std::function<void(const SettingValue&)> _callback;
};

class SettingsButtonElement : public SettingsWindowElement {
    REFLECTED(SettingsButtonElement);

private:
    void Awake() override;

    Ref<Button> _button;
};

// Shows one of two buttons; either reports the state as it is.
class SettingsButtonSwapElement : public SettingsWindowElement {
    REFLECTED(SettingsButtonSwapElement);

private:
    void Awake() override;
    void Show(bool animate) override;

    Ref<Button> _buttonFalse;
    Ref<Button> _buttonTrue;
};

// Shows one of two objects, and reports the opposite state.
class SettingsSwapToggleElement : public SettingsWindowElement {
    REFLECTED(SettingsSwapToggleElement);

protected:
    void Show(bool animate) override;

private:
    void Awake() override;

    Ref<Button> _button;
    Ref<SceneObject> _onObject;
    Ref<SceneObject> _offObject;
};

// The same, with a knob that slides across.
class SettingsToggleElement : public SettingsSwapToggleElement {
    REFLECTED(SettingsToggleElement);

private:
    void Show(bool animate) override;

    Vector2 _fromToXPosition{-60, 60};
    // For the whole way.
    float _animationDuration = 0.5f;
    Ref<RectTransform> _movableElement;
    Subscription _slide;
};

class SettingsSliderElement : public SettingsWindowElement {
    REFLECTED(SettingsSliderElement);

    SettingValue GetDisplayedValue() const override;

private:
    void Awake() override;
    void Show(bool animate) override;

    Ref<Slider> _slider;
};

// Puts the value into its label's text, as VALUE.
class SettingsLabelElement : public SettingsWindowElement {
    REFLECTED(SettingsLabelElement);

private:
    void Show(bool animate) override;

    Ref<LocalizedLabel> _label;
};

class SettingsLabelValueElement : public SettingsWindowElement {
    REFLECTED(SettingsLabelValueElement);

private:
    void Show(bool animate) override;

    Ref<Text> _text;
};
