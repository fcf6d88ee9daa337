#pragma once

#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"

namespace Helvanta {

// Tells others when the object it sits on is destroyed, enabled or disabled.
class ObjectWatcher : public Component {
    REFLECTED(ObjectWatcher);

    Event<> Destroyed;
    // Named apart from Component::Enabled.
    Event<> WasEnabled;
    Event<> WasDisabled;

protected:
    void OnEnable() override { WasEnabled(); }
    void OnDisable() override { WasDisabled(); }
    void OnDestroy() override { Destroyed(); }
};

// What the state service calls back on a switch of states.
template <class State>
using StateSwitchAction = std::function<void(const State* previousActiveState, const State* currentActiveState)>;

}  // namespace Helvanta
