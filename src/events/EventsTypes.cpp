#include "events/EventsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "events/company/TimedEventCompanySystem.h"
#include "events/company/TimedEventCompanySettings.h"
#include "events/company/EventCompanySettings.h"

void RegisterEventsTypes(TypeRegistry& types) {
    types.Add<EventCompanySettings>();
    types.Add<TimedEventCompanySettings>();
    types.Add<TimedEventCompanySystem>();
}
