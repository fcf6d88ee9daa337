/*
 * Runs configured actions for events that pass nothing, so that even an EventDefined action
 * becomes a call without an argument.
 */
#include "framework/actions/ConfiguredEvent.h"

namespace Helvanta::Events {

DESCRIBE(EventBase) { type.Field("actions", &EventBase::actions); }

void Event<>::Initialize() {
    for (EventAction& action : actions) action.Initialize();
}

void Event<>::Execute() const {
    for (const EventAction& action : actions) action.Execute();
}

}  // namespace Helvanta::Events
