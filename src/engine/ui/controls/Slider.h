#pragma once

#include "engine/core/rx/Event.h"
#include "engine/ui/controls/Selectable.h"

class Image;

// A value in a range, shown from left to right by a fill. With a handle the
// player can drag it; without one it is a progress bar and lets the pointer
// through.
class Slider : public Selectable, public IDragHandler {
    REFLECTED(Slider);

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    Event<float>& OnValueChanged() { return _onValueChanged; }

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool whole);

    Image* Fill() const;

    void OnPointerDown(PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

protected:
    void Awake() override;

private:
    void MoveTo(Vector2 screenPoint);
    void ShowValue();

    float _value = 0;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    Ref<Image> _fill;
    Ref<RectTransform> _handle;
    Event<float> _onValueChanged;
};
