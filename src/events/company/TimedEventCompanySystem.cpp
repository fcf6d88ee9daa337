#include "events/company/TimedEventCompanySystem.h"

#include "events/company/EventCompanySettings.h"
#include "events/company/TimedEventCompanySettings.h"
