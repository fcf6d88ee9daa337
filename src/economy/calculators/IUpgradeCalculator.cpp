/*
 * Finds where a level stands among a calculator's milestones by binary search, so MilestoneRanges
 * must be in ascending order.
 */
#include "economy/calculators/IUpgradeCalculator.h"

#include <algorithm>

namespace UpgradeCalculatorExtensions {

float GetUpgradeProgress(const IUpgradeCalculator& calculator, int level) {
    const std::vector<int>& milestones = calculator.MilestoneRanges();
    // A milestone equal to the level counts as passed: with milestones 10 and 25, level 10 already
    // heads for 25, and level 15 gives (15 - 10) / (25 - 10), a third.
    const auto next = std::ranges::upper_bound(milestones, level);
    if (next == milestones.end()) return 0;
    const int previous = next == milestones.begin() ? 0 : *std::prev(next);
    if (level <= previous) return 0;
    return static_cast<float>(level - previous) / static_cast<float>(*next - previous);
}

int GetNextUpgradeMilestoneLevel(const IUpgradeCalculator& calculator, AssemblyType, int level) {
    const std::vector<int>& milestones = calculator.MilestoneRanges();
    const auto next = std::ranges::upper_bound(milestones, level);
    return next == milestones.end() ? 0 : *next;
}

int GetNextUpgradeMilestone(const IUpgradeCalculator& calculator, AssemblyType, int level) {
    const std::vector<int>& milestones = calculator.MilestoneRanges();
    // A level past the last milestone is held at the last index; an empty list gives -1.
    const auto position = std::ranges::upper_bound(milestones, level) - milestones.begin();
    return static_cast<int>(std::min(position, std::ssize(milestones) - 1));
}

}  // namespace UpgradeCalculatorExtensions
