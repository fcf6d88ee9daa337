#pragma once

#include <vector>

#include "engine/core/reflection/Describe.h"
#include "framework/actions/EventAction.h"

namespace Helvanta::Events {

// A list of calls that content sets up and code runs, in order. What a call throws ends the run.
struct EventBase {
    REFLECTED_RECORD(EventBase);

    std::vector<EventAction> actions;
};

// Passes a T to those of its actions that are EventDefined. Initialize must come before Execute.
template <class T = void>
struct Event : EventBase {
    void Initialize() {
        for (EventAction& action : actions) action.Initialize(&TypeOf<T>());
    }
    void Execute(const T& parameter) const {
        const Writer pass = [&](void* argument) { *static_cast<T*>(argument) = parameter; };
        for (const EventAction& action : actions) action.Execute(pass);
    }
};

template <>
struct Event<void> : EventBase {
    void Initialize();
    void Execute() const;
};

}  // namespace Helvanta::Events

template <class T>
struct Reflect<Helvanta::Events::Event<T>> : Reflect<Helvanta::Events::EventBase> {};
