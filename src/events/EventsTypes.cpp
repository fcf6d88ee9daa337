#include "events/EventsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterEventsTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
