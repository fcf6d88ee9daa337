/*
 * Stores which property each level improves together with running totals, so that a count for a
 * level is read from one entry instead of summed up. Append derives the totals from the entry
 * before it, so entries have to be added in level order.
 */
#include "economy/calculators/UpgradeSchedule.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/reflection/Describe.h"

DESCRIBE(UpgradeSchedule::ScheduleEntry) {
    type.Field("level", &ScheduleEntry::level)
        .Field("upgradeCarriageCapacity", &ScheduleEntry::upgradeCarriageCapacity)
        .Field("totalNumCapacityUpgrades", &ScheduleEntry::totalNumCapacityUpgrades)
        .Field("upgradeNumCarriages", &ScheduleEntry::upgradeNumCarriages)
        .Field("totalNumCarriagesUpgrades", &ScheduleEntry::totalNumCarriagesUpgrades)
        .Field("upgradeLoadingSpeed", &ScheduleEntry::upgradeLoadingSpeed)
        .Field("totalNumLoadingUpgrades", &ScheduleEntry::totalNumLoadingUpgrades)
        .Field("upgradeMovementSpeed", &ScheduleEntry::upgradeMovementSpeed)
        .Field("totalNumMovementUpgrades", &ScheduleEntry::totalNumMovementUpgrades);
}

DESCRIBE(UpgradeSchedule) { type.Field("schedule", &UpgradeSchedule::schedule); }

void UpgradeSchedule::Append(ScheduleEntry entry) {
    const ScheduleEntry before = schedule.empty() ? ScheduleEntry() : schedule.back();
    // A flag adds 0 or 1: after a total of 4, a set flag gives 5. Totals the caller filled in are
    // overwritten.
    entry.totalNumCapacityUpgrades = before.totalNumCapacityUpgrades + entry.upgradeCarriageCapacity;
    entry.totalNumCarriagesUpgrades = before.totalNumCarriagesUpgrades + entry.upgradeNumCarriages;
    entry.totalNumLoadingUpgrades = before.totalNumLoadingUpgrades + entry.upgradeLoadingSpeed;
    entry.totalNumMovementUpgrades = before.totalNumMovementUpgrades + entry.upgradeMovementSpeed;
    schedule.push_back(entry);
}

UpgradeSchedule::ScheduleEntry UpgradeSchedule::At(int level) const {
    // Searches by the level stored in the entry, not by position, so the list may have gaps. The
    // result is a copy, since the blank entry for a missing level has no place in the list.
    const auto entry = std::ranges::find(schedule, level, &ScheduleEntry::level);
    return entry == schedule.end() ? ScheduleEntry() : *entry;
}

const UpgradeSchedule::ScheduleEntry& UpgradeSchedule::Last() const {
    if (schedule.empty()) throw std::out_of_range("The upgrade schedule is empty");
    return schedule.back();
}
