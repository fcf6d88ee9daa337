#include "events/EventsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "events/company/EventCompanySettings.h"
#include "events/company/TimedEventCompanySettings.h"
#include "events/company/TimedEventCompanySystem.h"

void RegisterEventsTypes(TypeRegistry& types) {
    types.Add<EventCompanySettings>();
    types.Add<TimedEventCompanySettings>();
    types.Add<TimedEventCompanySystem>();
}
