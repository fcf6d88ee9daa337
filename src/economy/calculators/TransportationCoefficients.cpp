/*
 * Keeps one set of transport coefficients per site in a flat list and finds entries by a linear
 * search on the factory index. Refresh rebuilds the list from a company's sites, going through
 * FindOrAdd so that numbers already set survive, and then sorts it. The described field names tie
 * the list to its stored form.
 */
#include "economy/calculators/TransportationCoefficients.h"

#include <algorithm>

#include "economy/company/AssemblyCompany.h"
#include "economy/site/AssemblySite.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(TransportationCoefficients::Entry) {
    type.Field("factoryIndex", &Entry::factoryIndex)
        .Field("upgradeCostCoeffs", &Entry::upgradeCostCoeffs)
        .Field("capacityValueCoeffs", &Entry::capacityValueCoeffs)
        .Field("loadingSpeedCoeffs", &Entry::loadingSpeedCoeffs)
        .Field("movementSpeedCoeffs", &Entry::movementSpeedCoeffs);
}

DESCRIBE(TransportationCoefficients) {
    type.Field("assemblyCoefficients", &TransportationCoefficients::assemblyCoefficients);
}

const TransportationCoefficients::Entry* TransportationCoefficients::Item(int factoryIndex) const {
    const auto entry = std::ranges::find(assemblyCoefficients, factoryIndex, &Entry::factoryIndex);
    return entry == assemblyCoefficients.end() ? nullptr : &*entry;
}

TransportationCoefficients::Entry& TransportationCoefficients::FindOrAdd(int factoryIndex) {
    const auto entry = std::ranges::find(assemblyCoefficients, factoryIndex, &Entry::factoryIndex);
    if (entry != assemblyCoefficients.end()) return *entry;
    // The reference points into the vector, so a later call that adds an entry may leave it
    // dangling.
    return assemblyCoefficients.emplace_back(Entry{.factoryIndex = factoryIndex});
}

void TransportationCoefficients::Sort() { std::ranges::stable_sort(assemblyCoefficients, {}, &Entry::factoryIndex); }

void TransportationCoefficients::Refresh(const AssemblyCompany& company) {
    std::vector<Entry> used;
    // Copying the entry at once matters, since the next FindOrAdd can move the storage. Entries of
    // sites the company lacks are left behind.
    for (const auto& site : company.AssemblySites()) used.push_back(FindOrAdd(site->ManageableID().factoryIndex));
    assemblyCoefficients = std::move(used);
    Sort();
}

bool TransportationCoefficients::ValidateCoefficients(const std::vector<Entry>& list) {
    return std::ranges::all_of(list, [&](const Entry& entry) {
        return std::ranges::count(list, entry.factoryIndex, &Entry::factoryIndex) == 1;
    });
}
