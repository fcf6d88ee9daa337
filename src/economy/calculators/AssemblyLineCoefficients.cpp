/*
 * Keeps the coefficients in a flat list, searched from the front by site and line together. Item
 * only looks, while FindOrAdd appends an entry with default figures when there is none.
 */
#include "economy/calculators/AssemblyLineCoefficients.h"

#include <algorithm>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(AssemblyLineCoefficients::Entry) {
    type.Field("factoryIndex", &Entry::factoryIndex)
        .Field("lineIndex", &Entry::lineIndex)
        .Field("upgradeCost", &Entry::upgradeCost)
        .Field("unitValue", &Entry::unitValue)
        .Field("productionTime", &Entry::productionTime);
}

DESCRIBE(AssemblyLineCoefficients) {
    type.Field("assemblyCoefficients", &AssemblyLineCoefficients::assemblyCoefficients);
}

namespace {

// Pairs compare by their first part, then their second, so (0, 2) sorts before (1, 0).
std::pair<int, int> KeyOf(const AssemblyLineCoefficients::Entry& entry) {
    return {entry.factoryIndex, entry.lineIndex};
}

}  // namespace

const AssemblyLineCoefficients::Entry* AssemblyLineCoefficients::Item(int factoryIdx, int lineIdx) const {
    const auto entry = std::ranges::find(assemblyCoefficients, std::pair(factoryIdx, lineIdx), KeyOf);
    return entry == assemblyCoefficients.end() ? nullptr : &*entry;
}

// Adding may reallocate the list, which invalidates references and pointers handed out earlier.
AssemblyLineCoefficients::Entry& AssemblyLineCoefficients::FindOrAdd(int factoryIdx, int lineIdx) {
    const auto entry = std::ranges::find(assemblyCoefficients, std::pair(factoryIdx, lineIdx), KeyOf);
    if (entry != assemblyCoefficients.end()) return *entry;
    return assemblyCoefficients.emplace_back(Entry{.factoryIndex = factoryIdx, .lineIndex = lineIdx});
}

void AssemblyLineCoefficients::Sort() { std::ranges::stable_sort(assemblyCoefficients, {}, KeyOf); }

// Known lines keep their figures, new ones get the defaults, and entries without a line are
// dropped. The copies gather in `used` because FindOrAdd still searches the old list.
void AssemblyLineCoefficients::RefreshLines(const AssemblyCompany& company) {
    std::vector<Entry> used;
    for (const auto& site : company.AssemblySites()) {
        for (const AssemblyLine* line : site->SortedAssemblyLines())
            used.push_back(FindOrAdd(line->ManageableID().factoryIndex, line->ManageableID().lineIndex));
    }
    assemblyCoefficients = std::move(used);
    Sort();
}
