#pragma once

#include <cstdint>
#include <string>

#include "analytics/AnalyticsSystem.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

class AssemblyCompany;

// What many groups read of the game as they build an event.
namespace Analytics::GroupFacts {

// Null while no company is loaded.
Ref<AssemblyCompany> CurrentCompany();
// The current company's name key, untranslated; empty without one.
std::string CompanyNameKey();
StandardParameters& Standard();
std::int64_t FirstLaunchVersion();
// The balances the player holds now.
std::int64_t Gold();
std::int64_t WheelChips();
// Device time since `then`; a clock set backwards measures none.
TimeSpan Since(DateTime then);

}  // namespace Analytics::GroupFacts
