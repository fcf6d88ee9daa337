#pragma once

#include <vector>

#include "engine/core/Object.h"

// The levels at which a kind of element leaps ahead, and by how much each element does.
class MilestoneCalculator {
    REFLECTED_RECORD(MilestoneCalculator);

    struct MilestoneMultiplierEntry {
        REFLECTED_RECORD(MilestoneMultiplierEntry);

        int factoryIdx = 0;
        // 0 for trains and cranes.
        int lineIdx = 0;
        double multiplier = 1;
    };

    struct MilestoneMultiplierLevelEntry {
        REFLECTED_RECORD(MilestoneMultiplierLevelEntry);

        // Throws when the element has no multiplier here.
        double GetValue(int factoryIdx, int lineIdx) const;
        void SetValue(int factoryIdx, int lineIdx, double multiplier);

        int level = 0;
        std::vector<MilestoneMultiplierEntry> entries;
    };

    // One element's multipliers, from the lowest milestone up.
    struct ElementMultipliers {
        int factoryIdx = 0;
        int lineIdx = 0;
        std::vector<double> multipliers;
    };

    static constexpr const char* CorruptedMessage = "Milestones data is corrupted.";

    const std::vector<int>& MilestoneRanges() const { return _milestoneRanges; }
    // The product of the element's multipliers at all milestones up to the level.
    double GetMilestoneBonusCombined(int factoryIdx, int lineIdx, int currentLevel) const;
    static bool ValidateDistinctEntriesLevel(const std::vector<MilestoneMultiplierLevelEntry>& list);

    const std::vector<MilestoneMultiplierLevelEntry>& Target() const { return _entries; }
    void SetTarget(std::vector<MilestoneMultiplierLevelEntry> entries);
    // Moves the milestones to these levels; elements that are not named keep their multipliers.
    // False, with nothing changed, unless every element has one multiplier per level.
    bool TryUpdate(std::vector<int> levels, const std::vector<ElementMultipliers>& elements);

private:
    std::vector<MilestoneMultiplierLevelEntry> _entries;
    std::vector<int> _milestoneRanges;
};
