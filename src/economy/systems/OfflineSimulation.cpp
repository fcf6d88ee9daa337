/*
 * Settles the booster's course over the span first, then takes each site's goods from lines to
 * train to cranes and adds up the shipped cash. Lines get the booster as exact spans, while train
 * and cranes use one approximate multiplier for the whole time. Live state changes on the way
 * (vaults, warehouse, statistics and, on request, boosters), so it cannot serve as a mere preview.
 */
#include "economy/systems/OfflineSimulation.h"

#include <fmt/format.h>

#include "economy/boosters/Booster.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/stats/PlayerStats.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"

namespace {

void AdvanceLineBoosters(AssemblyCompany& company, float seconds) {
    for (const auto& site : company.AssemblySites()) {
        for (const AssemblyLine* line : site->SortedAssemblyLines()) {
            Booster* booster = line->GetBooster();
            if (booster && !booster->Permanent()) booster->UpdateTick(seconds);
        }
    }
}

}  // namespace

OfflineProduction OfflineSimulation::TotalOfflineGain(float seconds, AssemblyCompany& company, float productionModifier,
                                                      bool updateBoosters) {
    Booster& booster = company.GetBooster();
    auto approximated = static_cast<float>(booster.Multiplier());
    std::vector<BoosterSpan> precise{{seconds, booster.Multiplier()}};
    if (updateBoosters) {
        // Both forecasts must be read before UpdateTick moves the booster past the span they
        // describe.
        approximated = booster.TimeWarpApproximatedValue(TimeSpan::FromSeconds(seconds));
        precise = booster.TimeWarpPreciseValues(TimeSpan::FromSeconds(seconds));
        if (booster.UpdateTick(seconds)) company.RecalculateBoosterMultiplier();
    }
    // A subscription replaces either forecast with the highest multiplier for the whole span.
    if (company.IsAnySubscriptionActive()) {
        approximated = static_cast<float>(booster.BoosterMaxMultiplier());
        precise = {{seconds, booster.BoosterMaxMultiplier()}};
    }

    BigValue cash;
    double units = 0;
    for (const auto& site : company.AssemblySites()) {
        const OfflineProduction production = SiteOfflineGain(*site, seconds, precise, approximated);
        cash += production.cash;
        units += production.units;
    }
    // Comes last, so that OfflineGain above still finds the line boosters as they stood at the
    // start.
    if (updateBoosters) AdvanceLineBoosters(company, seconds);

    BridgeLog::Log(fmt::format("AssemblySiteSystem - total offline gain - gainValue: {}, producedUnitsOutput:{}",
                               cash.ToString(), units),
                   LogMessageType::FILELOADING);
    // Units lose their fraction per site and again here: 3.7 and 2.6 count as 3 + 2 = 5, and a
    // modifier of 0.25 turns 1.25 into 1.
    return {cash * productionModifier, Math::TruncateToInt(units * productionModifier)};
}

OfflineProduction OfflineSimulation::SiteOfflineGain(AssemblySite& site, float seconds,
                                                     std::span<const BoosterSpan> preciseBoosterValues,
                                                     float approximatedBoosterValue) {
    // Such a site leaves the statistics untouched as well.
    if (!site.Unlocked() || !site.IsStarted()) return {};
    const std::vector<AssemblyLine*> lines = site.GetUnlockedLines();
    double units = 0;
    for (AssemblyLine* line : lines)
        units += line->OfflineGain(seconds, preciseBoosterValues, approximatedBoosterValue);

    PlayerStats& stats = *GameSettings::GetSetting<PlayerStats>();
    const AssemblyTrain& train = site.GetAssemblyTrain();
    const BigValue moved =
        TrainTransportedVal(train.GetTotalTransport(train.Level().Value(), approximatedBoosterValue) * seconds, lines);
    site.LoadCraneWarehouse(moved);
    stats.UpdateValue(CollectedValueType::TrainTransported, moved);
    stats.UpdateValue(CollectedValueType::EarnSoftCurrencyFromId, moved, true, train.IdText());

    // Follows the train's load, so cargo just brought can leave in the same step, along with what
    // already lay in the warehouse; `shipped` may exceed `moved`.
    const BigValue shipped = CraneShippedCargo(site, seconds, approximatedBoosterValue);
    const AssemblyElementId& id = site.ManageableID();
    stats.UpdateValue(CollectedValueType::CraneTransported, shipped);
    // Crane, site and company are each credited with the full amount, before `productionModifier`.
    for (const std::string& earner : {site.GetAssemblyCrane().IdText(), id.ToString(), id.CompanyId().ToString()})
        stats.UpdateValue(CollectedValueType::EarnSoftCurrencyFromId, shipped, true, earner);

    BridgeLog::Log(fmt::format("offline gain - SITE {} - gainValue: {} producedUnitsOutput:{}", id.ToString(),
                               shipped.ToString(), units),
                   LogMessageType::FILELOADING);
    return {shipped, Math::TruncateToInt(units)};
}

BigValue OfflineSimulation::TrainTransportedVal(BigValue capacity, std::span<AssemblyLine* const> lines) {
    BigValue moved;
    // With a capacity of 100 and 70 from the first vault, the second is asked for at most 30. Max
    // keeps the limit from going below zero.
    for (AssemblyLine* line : lines) moved += line->CollectVault(BigValue::Max(capacity - moved, 0));
    return moved;
}

BigValue OfflineSimulation::CraneShippedCargo(AssemblySite& site, float seconds, float approximatedBoosterValue) {
    AssemblyCrane& crane = site.GetAssemblyCrane();
    const BigValue capacity = crane.GetTotalTransport(crane.Level().Value(), approximatedBoosterValue) * seconds;
    // With 500 in the warehouse and 4 a second for 100 seconds, 400 leaves and 100 stays.
    const BigValue shipped = BigValue::Min(crane.WarehouseCargo.Value(), capacity);
    crane.WarehouseCargo.SetValue(crane.WarehouseCargo.Value() - shipped);
    return shipped;
}
