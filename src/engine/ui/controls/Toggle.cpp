/*
 * Holds an on/off state and switches two optional objects to match it. Taps and both setters go
 * through Change, which also turns off the radio toggles under the same parent before it raises
 * its own event.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"

DESCRIBE(Toggle) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::_isOn)
        .Field("radio", &Toggle::_radio)
        .Field("whenOn", &Toggle::_whenOn)
        .Field("whenOff", &Toggle::_whenOff);
}

void Toggle::SetIsOn(bool on) { Change(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Change(on, false); }

void Toggle::OnPointerClick(PointerEvent&) {
    // A tap on a radio toggle asks for on even if it is on already, so tapping can't leave its row
    // with none chosen; SetIsOn(false) still can.
    if (AcceptTap()) SetIsOn(_radio || !_isOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowState();
}

void Toggle::Change(bool on, bool notify) {
    // The new state is stored before anything else runs, so a listener that sets the same state
    // again returns here.
    if (std::exchange(_isOn, on) == on) return;
    ShowState();
    if (on && _radio) {
        for (const Ref<Toggle>& other : RadioSiblings()) {
            // Listeners run inside this loop and may destroy a sibling, hence the list of Refs and
            // the test of each. Passing false keeps the call from walking the siblings in turn.
            if (other) other->Change(false, notify);
        }
    }
    if (notify) _onValueChanged(on);
}

std::vector<Ref<Toggle>> Toggle::RadioSiblings() const {
    std::vector<Ref<Toggle>> siblings;
    if (!Node().RawParent()) return siblings;
    for (const Ref<SceneObject>& object : Node().RawParent()->Children()) {
        auto* other = object->RawComponent<Toggle>();
        if (other && other != this && other->_radio) siblings.emplace_back(other);
    }
    return siblings;
}

void Toggle::ShowState() {
    if (_whenOn) _whenOn->SetActive(_isOn);
    if (_whenOff) _whenOff->SetActive(!_isOn);
}
