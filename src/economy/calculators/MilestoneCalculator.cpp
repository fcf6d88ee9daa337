/*
 * Holds the multipliers that elements gain at milestone levels and combines those already reached.
 * Each row is one milestone, with entries keyed by site and line. SetTarget is where the rows are
 * replaced, because the separate list of levels has to be rebuilt with them; TryUpdate prepares a
 * new table on the side and hands it over there.
 */
#include "economy/calculators/MilestoneCalculator.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/reflection/Describe.h"

DESCRIBE(MilestoneCalculator::MilestoneMultiplierEntry) {
    type.Field("factoryIdx", &MilestoneMultiplierEntry::factoryIdx)
        .Field("lineIdx", &MilestoneMultiplierEntry::lineIdx)
        .Field("multiplier", &MilestoneMultiplierEntry::multiplier);
}

DESCRIBE(MilestoneCalculator::MilestoneMultiplierLevelEntry) {
    type.Field("level", &MilestoneMultiplierLevelEntry::level)
        .Field("entries", &MilestoneMultiplierLevelEntry::entries);
}

// A property instead of a field, so that a write goes through SetTarget and the level list follows
// the rows.
DESCRIBE(MilestoneCalculator) {
    type.Property("entries", &MilestoneCalculator::Target, &MilestoneCalculator::SetTarget);
}

namespace {

std::pair<int, int> KeyOf(const MilestoneCalculator::MilestoneMultiplierEntry& entry) {
    return {entry.factoryIdx, entry.lineIdx};
}

}  // namespace

double MilestoneCalculator::MilestoneMultiplierLevelEntry::GetValue(int factoryIdx, int lineIdx) const {
    const auto entry = std::ranges::find(entries, std::pair(factoryIdx, lineIdx), KeyOf);
    if (entry == entries.end())
        throw std::out_of_range(
            fmt::format("Milestone {} has no multiplier for site {}, line {}", level, factoryIdx, lineIdx));
    return entry->multiplier;
}

void MilestoneCalculator::MilestoneMultiplierLevelEntry::SetValue(int factoryIdx, int lineIdx, double multiplier) {
    const auto entry = std::ranges::find(entries, std::pair(factoryIdx, lineIdx), KeyOf);
    if (entry == entries.end()) {
        entries.push_back({factoryIdx, lineIdx, multiplier});
    } else {
        entry->multiplier = multiplier;
    }
}

// Starts from 1, so a level below the first milestone changes nothing. With x2 at level 10 and x3
// at level 25, level 10 gives 2 and level 30 gives 6. Only milestones already reached are looked
// up, so a missing multiplier throws only from then on.
double MilestoneCalculator::GetMilestoneBonusCombined(int factoryIdx, int lineIdx, int currentLevel) const {
    double bonus = 1;
    for (const MilestoneMultiplierLevelEntry& milestone : _entries) {
        if (milestone.level <= currentLevel) bonus *= milestone.GetValue(factoryIdx, lineIdx);
    }
    return bonus;
}

// Levels 10, 25, 10 fail, and an empty list passes.
bool MilestoneCalculator::ValidateDistinctEntriesLevel(const std::vector<MilestoneMultiplierLevelEntry>& list) {
    return std::ranges::all_of(list, [&](const MilestoneMultiplierLevelEntry& entry) {
        return std::ranges::count(list, entry.level, &MilestoneMultiplierLevelEntry::level) == 1;
    });
}

// The level list takes the order of the rows, so they must come in ascending order for the binary
// searches over MilestoneRanges.
void MilestoneCalculator::SetTarget(std::vector<MilestoneMultiplierLevelEntry> entries) {
    _entries = std::move(entries);
    _milestoneRanges.clear();
    for (const MilestoneMultiplierLevelEntry& milestone : _entries) _milestoneRanges.push_back(milestone.level);
}

bool MilestoneCalculator::TryUpdate(std::vector<int> levels, const std::vector<ElementMultipliers>& elements) {
    // This check also keeps multipliers[i] below within range.
    const auto fits = [&](const ElementMultipliers& element) { return element.multipliers.size() == levels.size(); };
    if (!std::ranges::all_of(elements, fits)) return false;

    std::vector<MilestoneMultiplierLevelEntry> table = _entries;
    std::ranges::stable_sort(table, {}, &MilestoneMultiplierLevelEntry::level);
    // With the rows sorted as well, old and new levels pair up by rank: rows 10 and 25 with new
    // levels 50 and 20 become 20 and 50, each keeping its multipliers.
    std::ranges::sort(levels);
    // Fewer levels drop the highest rows. Extra levels add empty rows, which hold multipliers only
    // for the elements named in this call.
    table.resize(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        table[i].level = levels[i];
        for (const ElementMultipliers& element : elements)
            table[i].SetValue(element.factoryIdx, element.lineIdx, element.multipliers[i]);
    }
    SetTarget(std::move(table));
    return true;
}
