/*
 * Computes a train's or crane's figures in two steps: the upgrade schedule tells how many upgrades
 * of a kind a level includes, and the site's coefficients turn that count into a value. Capacity
 * and loading rate are then multiplied by the milestone bonus; speed and price are not, and the
 * price uses the level directly. Remote config replaces the schedule, milestones, coefficients and
 * rewards in separate steps, so a part that is missing leaves its old data in place while the
 * others still load.
 */
#include "economy/calculators/TransportCalculator.h"

#include <fmt/format.h>

#include <stdexcept>

#include "config/RemoteConfigDto.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"

DESCRIBE(TransportCalculator) {
    type.Field("milestoneCalculator", &TransportCalculator::milestoneCalculator)
        .Field("milestoneRewardCalculator", &TransportCalculator::milestoneRewardCalculator)
        .Field("upgradeSchedule", &TransportCalculator::upgradeSchedule)
        .Field("maxUpgradeLevel", &TransportCalculator::maxUpgradeLevel)
        .Field("coefficients", &TransportCalculator::coefficients);
}

namespace {

// Returned by reference to avoid a copy, and possibly empty, so callers must test it before use.
const std::optional<TransportCoefficientsDto>& PartOf(const TransportDto& site, AssemblyType type) {
    return type == AssemblyType::Train ? site.Train : site.Crane;
}

}  // namespace

const TransportationCoefficients::Entry& TransportCalculator::Coefficients(int factoryIdx) const {
    if (const auto* entry = coefficients.Item(factoryIdx)) return *entry;
    throw std::out_of_range(fmt::format("The balance has no {} at site {}", Enum::Name(_type), factoryIdx));
}

// A site has one train or crane entry, so the line index that the interface passes is ignored.
BigValue TransportCalculator::GetUpgradeCost(int factoryIdx, int, int level) const {
    return GetUpgradeCost(factoryIdx, level);
}

// The exponent is the level itself: an initial cost of 100 and a coefficient of 2 give 100 at
// level 0 and 800 at level 3.
BigValue TransportCalculator::GetUpgradeCost(int factoryIdx, int level) const {
    return Coefficients(factoryIdx).upgradeCostCoeffs.Term(level);
}

// The same reward for each milestone of a site, since the level plays no part.
int TransportCalculator::GetRewardForLevel(const AssemblyElementId& elementId, int) const {
    return milestoneRewardCalculator.GetReward(elementId.factoryIndex);
}

BigValue TransportCalculator::GetCapacity(int factoryIdx, int level) const {
    return milestoneCalculator.GetMilestoneBonusCombined(factoryIdx, 0, level) *
           GetCapacityNoMilestoneBonus(factoryIdx, level);
}

// The exponent is the number of capacity upgrades, not the level: with 3 of them by level 10, the
// result is initialValue * geometricCoef^3.
double TransportCalculator::GetCapacityNoMilestoneBonus(int factoryIdx, int level) const {
    return Coefficients(factoryIdx).capacityValueCoeffs.Term(upgradeSchedule.GetNumCapacityUpgradesOnLevel(level));
}

BigValue TransportCalculator::GetCapacityPerSecond(int factoryIdx, int level) const {
    return milestoneCalculator.GetMilestoneBonusCombined(factoryIdx, 0, level) *
           Coefficients(factoryIdx).loadingSpeedCoeffs.Term(upgradeSchedule.GetNumLoadingSpeedUpgradesOnLevel(level));
}

// Grows linearly, by linearCoef for each movement upgrade, and milestones do not affect it.
float TransportCalculator::GetSpeed(int factoryIdx, int level) const {
    const int upgrades = upgradeSchedule.GetNumMovementSpeedUpgradesOnLevel(level);
    return static_cast<float>(Coefficients(factoryIdx).movementSpeedCoeffs.Term(upgrades));
}

// Capacity and rate carry the same milestone bonus, so a milestone raises both sides by the same
// factor.
float TransportCalculator::GetTotalLoadTime(int factoryIdx, int level) const {
    return BigValue::Percentage(GetCapacity(factoryIdx, level), GetCapacityPerSecond(factoryIdx, level));
}

void TransportCalculator::LoadRemoteConfig(const RemoteConfigDto& remoteConfig) {
    LoadSchedule(remoteConfig);
    LoadMilestones(remoteConfig);
    LoadCoefficients(remoteConfig);
    milestoneRewardCalculator.LoadRemoteConfig(remoteConfig, _type);
}

void TransportCalculator::ReportMissing(const std::string& part) const {
    RemoteConfigDto::ReportMissing(Enum::Name(_type) + " " + part);
}

void TransportCalculator::LoadSchedule(const RemoteConfigDto& remoteConfig) {
    if (!HasAny(remoteConfig.UpgradeSchedule)) return ReportMissing("UpgradeSchedule");
    // Emptied first because Append adds to what is there; the check above has made sure that new
    // rows exist.
    upgradeSchedule = {};
    int level = 0;
    for (const UpgradeScheduleDto& row : *remoteConfig.UpgradeSchedule) {
        // Levels come from the position of the row, so the first row is level 1. A flag is set
        // only by a value of exactly 1, and the carriage count applies to trains alone.
        upgradeSchedule.Append({.level = ++level,
                                .upgradeCarriageCapacity = row.Capacity == 1,
                                .upgradeNumCarriages = _type == AssemblyType::Train && row.NumCarriages == 1,
                                .upgradeLoadingSpeed = row.LoadingSpeed == 1,
                                .upgradeMovementSpeed = row.MovementSpeed == 1});
    }
}

void TransportCalculator::LoadMilestones(const RemoteConfigDto& remoteConfig) {
    if (!HasAny(remoteConfig.TransportMilestoneMultipliers) || !HasAny(remoteConfig.Transport))
        return ReportMissing("TransportMilestoneMultipliers");
    std::vector<MilestoneCalculator::ElementMultipliers> sites;
    // The loop counter is the site index, so a site that is skipped below does not shift the ones
    // after it.
    for (int site = 0; site < std::ssize(*remoteConfig.Transport); ++site) {
        const auto& part = PartOf((*remoteConfig.Transport)[site], _type);
        // A site without multipliers is left out, and TryUpdate then keeps what it already has for
        // that site.
        if (part && part->TransportMilestoneMultipliers)
            sites.push_back({site, 0, *part->TransportMilestoneMultipliers});
    }
    // A count that does not match the levels, at even one site, rejects the whole update; the old
    // milestones stay and the mismatch is logged.
    if (!milestoneCalculator.TryUpdate(*remoteConfig.TransportMilestoneMultipliers, sites))
        BridgeLog::LogError(MilestoneCalculator::CorruptedMessage, LogMessageType::FILELOADING);
}

void TransportCalculator::LoadCoefficients(const RemoteConfigDto& remoteConfig) {
    if (!HasAny(remoteConfig.Transport)) return ReportMissing("Transport");
    std::vector<TransportationCoefficients::Entry> entries;
    for (const TransportDto& site : *remoteConfig.Transport) {
        const auto& part = PartOf(site, _type);
        // All sites or none: one without this part abandons the new list, and the old coefficients
        // stay in use.
        if (!part) return ReportMissing("Transport");
        // The size before the push is the site's index. It matches the position in the config
        // because no site can be skipped here.
        entries.push_back({.factoryIndex = static_cast<int>(entries.size()),
                           .upgradeCostCoeffs = {part->CostInitial, part->CostCoef},
                           .capacityValueCoeffs = {part->CapacityInitial, part->CapacityCoef},
                           .loadingSpeedCoeffs = {part->LoadingInitial, part->LoadingCoef},
                           .movementSpeedCoeffs = {part->MovementInitial, part->MovementCoef}});
    }
    coefficients.assemblyCoefficients = std::move(entries);
}
