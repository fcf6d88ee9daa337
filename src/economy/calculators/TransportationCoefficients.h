#pragma once

#include <vector>

#include "economy/calculators/SequenceCoeffs.h"

class AssemblyCompany;

// The price, capacity and speeds of the trains, or of the cranes, of a company: one entry per site.
struct TransportationCoefficients {
    REFLECTED_RECORD(TransportationCoefficients);

    struct Entry {
        REFLECTED_RECORD(Entry);

        int factoryIndex = 0;
        UpgradeCostCoeffs upgradeCostCoeffs;
        CapacityValueCoeffs capacityValueCoeffs;
        LoadingSpeedCoeffs loadingSpeedCoeffs;
        MovementSpeedCoeffs movementSpeedCoeffs;
    };

    // The first entry of that site, or null.
    const Entry* Item(int factoryIndex) const;
    Entry& FindOrAdd(int factoryIndex);
    void Sort();
    // Leaves exactly one entry for each of the company's sites, in order.
    void Refresh(const AssemblyCompany& company);
    // No site appears twice.
    static bool ValidateCoefficients(const std::vector<Entry>& list);

    std::vector<Entry> assemblyCoefficients;
};
