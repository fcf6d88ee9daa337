/*
 * Enters the analytics types in the given registry, and the concrete MarrokHighValueUser in the
 * list of system types as well.
 */
#include "analytics/AnalyticsTypes.h"

#include "analytics/AnalyticsCheats.h"
#include "analytics/AnalyticsSettings.h"
#include "analytics/AnalyticsSystem.h"
#include "analytics/HighValueUser.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/systems/Systems.h"

void RegisterAnalyticsTypes(TypeRegistry& types) {
    types.Add<AnalyticsCheats>();
    types.Add<AnalyticsSettings>();
    types.Add<Analytics::AnalyticsSystem>();
    types.Add<Analytics::AHighValueUserAnalyzer>();
    // Follows its base AHighValueUserAnalyzer, which its own description names.
    types.Add<Analytics::MarrokHighValueUser>();

    Systems::RegisterSystemType<Analytics::MarrokHighValueUser>();
}
