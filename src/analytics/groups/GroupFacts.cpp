/*
 * Reads live facts of the game for the event groups at the moment of each call and keeps no copy.
 * The current company may be null, and the name key turns that into an empty text. The other
 * readers dereference their system or setting directly, so these must be registered before a group
 * asks.
 */
#include "analytics/groups/GroupFacts.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"

namespace Analytics::GroupFacts {

Ref<AssemblyCompany> CurrentCompany() {
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    return sites ? sites->CurrentAssemblyCompany() : nullptr;
}

std::string CompanyNameKey() {
    const Ref<AssemblyCompany> company = CurrentCompany();
    return company ? company->CompanyNameLoca() : std::string();
}

StandardParameters& Standard() { return *Systems::Get<AnalyticsSystem>()->Parameters(); }

std::int64_t FirstLaunchVersion() { return Standard().FirstLaunchVersion(); }

std::int64_t Gold() { return GameSettings::GetSetting<PlayerInventory>()->HardCurrency.Value(); }

std::int64_t WheelChips() { return GameSettings::GetSetting<WheelOfFortunePlayerData>()->TokenCurrency.Value(); }

TimeSpan Since(DateTime then) {
    const DateTime now = DateTime::Now();
    // A start that lies ahead of the clock would give a negative span, so it counts as zero.
    return now > then ? now - then : TimeSpan::Zero();
}

}  // namespace Analytics::GroupFacts
