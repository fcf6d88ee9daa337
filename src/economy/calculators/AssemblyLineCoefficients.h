#pragma once

#include <vector>

#include "economy/calculators/SequenceCoeffs.h"

class AssemblyCompany;

// The price, value and pace of every line of a company.
struct AssemblyLineCoefficients {
    REFLECTED_RECORD(AssemblyLineCoefficients);

    struct Entry {
        REFLECTED_RECORD(Entry);

        int factoryIndex = 0;
        int lineIndex = 0;
        // Its initial value is also the price of unlocking the line.
        UpgradeCostCoeffs upgradeCost;
        UnitValueCoeffs unitValue;
        // Seconds per unit, before milestones.
        double productionTime = 1;
    };

    // The first entry of that line, or null.
    const Entry* Item(int factoryIdx, int lineIdx) const;
    Entry& FindOrAdd(int factoryIdx, int lineIdx);
    // By site, then by line.
    void Sort();
    // Leaves exactly one entry for each of the company's lines, in order.
    void RefreshLines(const AssemblyCompany& company);

    std::vector<Entry> assemblyCoefficients;
};
