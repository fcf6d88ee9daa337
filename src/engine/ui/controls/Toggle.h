#pragma once

#include "engine/core/rx/Event.h"
#include "engine/ui/controls/Selectable.h"

// A control that a tap turns on or off, showing one object for each state.
// Radio toggles that share a parent turn each other off, which makes a row of
// tabs.
class Toggle : public Selectable, public IPointerClickHandler {
    REFLECTED(Toggle);

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEvent& event) override;

protected:
    void Awake() override;

private:
    void Change(bool on, bool notify);
    std::vector<Ref<Toggle>> RadioSiblings() const;
    void ShowState();

    bool _isOn = false;
    bool _radio = false;
    Ref<SceneObject> _whenOn;
    Ref<SceneObject> _whenOff;
    Event<bool> _onValueChanged;
};
