#pragma once

#include "engine/core/rx/Event.h"
#include "engine/ui/controls/Selectable.h"

// A handle that slides along its parent. The value runs from 0 at the left or
// bottom to 1.
class Scrollbar : public Selectable, public IDragHandler {
    REFLECTED(Scrollbar);

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    Event<float>& OnValueChanged() { return _onValueChanged; }

    // The handle's share of the track.
    float Size() const { return _size; }
    void SetSize(float size);

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

protected:
    void Awake() override;

private:
    int Axis() const { return _vertical ? 1 : 0; }
    float TrackFraction(Vector2 screenPoint) const;
    void PlaceHandle();

    float _value = 0;
    float _size = 0.2f;
    bool _vertical = true;
    Ref<RectTransform> _handle;
    float _grip = 0;
    Event<float> _onValueChanged;
};
