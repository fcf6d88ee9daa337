#include "analytics/AnalyticsTypes.h"

#include "analytics/AnalyticsSettings.h"
#include "analytics/AnalyticsSystem.h"
#include "engine/core/reflection/TypeRegistry.h"

void RegisterAnalyticsTypes(TypeRegistry& types) {
    types.Add<AnalyticsSettings>();
    types.Add<Analytics::AnalyticsSystem>();
}
