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

    int GetNumCapacityUpgradesOnLevel(int level) const;
    int GetNumCarriagesUpgradesOnLevel(int level) const;
    int GetNumLoadingSpeedUpgradesOnLevel(int level) const;
    int GetNumMovementSpeedUpgradesOnLevel(int level) const;

    // At the last level; these throw for an empty schedule.
    int TotalNumCapacityUpgrades() const;
    int TotalNumCarriagesUpgrades() const;
    int TotalNumLoadingUpgrades() const;
    int TotalNumMovementUpgrades() const;

    std::vector<ScheduleEntry> schedule;
};

// The cranes ignore the carriage counts.
using TrainUpgradeSchedule = UpgradeSchedule;
using CraneUpgradeSchedule = UpgradeSchedule;
