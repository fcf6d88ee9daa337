#pragma once

#include <vector>

#include "engine/core/Object.h"

// Which property of a transport each level improves. A level that is not listed counts no upgrades.
struct UpgradeSchedule {
    REFLECTED_RECORD(UpgradeSchedule);

    // The totals count up to and including the level.
    struct ScheduleEntry {
        REFLECTED_RECORD(ScheduleEntry);

        int level = 0;
        bool upgradeCarriageCapacity = false;
        int totalNumCapacityUpgrades = 0;
        bool upgradeNumCarriages = false;
        int totalNumCarriagesUpgrades = 0;
        bool upgradeLoadingSpeed = false;
        int totalNumLoadingUpgrades = 0;
        bool upgradeMovementSpeed = false;
        int totalNumMovementUpgrades = 0;
    };

    int GetNumCapacityUpgradesOnLevel(int level) const { return At(level).totalNumCapacityUpgrades; }
    int GetNumCarriagesUpgradesOnLevel(int level) const { return At(level).totalNumCarriagesUpgrades; }
    int GetNumLoadingSpeedUpgradesOnLevel(int level) const { return At(level).totalNumLoadingUpgrades; }
    int GetNumMovementSpeedUpgradesOnLevel(int level) const { return At(level).totalNumMovementUpgrades; }

    // At the last level; these throw for an empty schedule.
    int TotalNumCapacityUpgrades() const { return Last().totalNumCapacityUpgrades; }
    int TotalNumCarriagesUpgrades() const { return Last().totalNumCarriagesUpgrades; }
    int TotalNumLoadingUpgrades() const { return Last().totalNumLoadingUpgrades; }
    int TotalNumMovementUpgrades() const { return Last().totalNumMovementUpgrades; }

    // Works out the entry's totals from its flags and the entry before.
    void Append(ScheduleEntry entry);

    std::vector<ScheduleEntry> schedule;

private:
    ScheduleEntry At(int level) const;
    const ScheduleEntry& Last() const;
};

// The cranes ignore the carriage counts.
using TrainUpgradeSchedule = UpgradeSchedule;
using CraneUpgradeSchedule = UpgradeSchedule;
