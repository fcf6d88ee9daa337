#pragma once

#include <string>

#include "economy/calculators/AssemblyLineCoefficients.h"
#include "economy/calculators/ManagerCalculator.h"
#include "economy/calculators/TransportationCoefficients.h"
#include "economy/calculators/UpgradeSchedule.h"

// Designers' tools that fill a calculator's tables from rows copied out of a spreadsheet: `input` has one row per line
// and tabs between the cells. A cell that is missing or no number throws DataError; the rows before it stay.

// A row per line of the site: price, unit value, price growth, value growth, production time.
struct AssemblyLineCoefficientsParser {
    void Parse(AssemblyLineCoefficients& target) const;

    std::string input;
    int factoryIdx = 0;
};

// A train row and a crane row per site: price, capacity, loading rate and speed, each followed by its growth.
struct TransportationCoefficientsParser {
    void Parse(TransportationCoefficients& trains, TransportationCoefficients& cranes) const;

    std::string input;
};

// A row per level: the level, then whether it raises capacity, carriages, loading rate and speed.
struct TrainUpgradeScheduleRawTextParser {
    void Parse(TrainUpgradeSchedule& target) const;

    std::string input;
};

// The same rows. Where a train gains a carriage, the cranes gain speed.
struct CraneUpgradeScheduleRawTextParser {
    void Parse(CraneUpgradeSchedule& target) const;

    std::string input;
};

// A row per level: the level, the rarity's bonuses, research points and cards. Only a cell's digits count, so
// percentages need their two decimals.
struct ManagerBonusParser {
    void ParseCommon(ManagerCalculator& target) const;
    void ParseRare(ManagerCalculator& target) const;
    void ParseEpic(ManagerCalculator& target) const;
    void ParseLegendary(ManagerCalculator& target) const;

    std::string input;
};
