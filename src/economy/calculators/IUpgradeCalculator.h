#pragma once

#include <vector>

#include "economy/elements/AssemblyElementId.h"
#include "framework/values/BigValue.h"

// What upgrading needs to know about one kind of element: prices, milestones and their rewards.
class IUpgradeCalculator {
public:
    virtual ~IUpgradeCalculator() = default;

    virtual int MaxLevel() const = 0;
    // The price of going from `level` to the next.
    virtual BigValue GetUpgradeCost(int factoryIdx, int lineIdx, int level) const = 0;
    // The milestone levels, ascending.
    virtual const std::vector<int>& MilestoneRanges() const = 0;
    // The research points that a milestone pays.
    virtual int GetRewardForLevel(const AssemblyElementId& elementId, int level) const = 0;
};

namespace UpgradeCalculatorExtensions {

// 0 to 1 between two milestones; 0 at a milestone and from the last one on.
float GetUpgradeProgress(const IUpgradeCalculator& calculator, int level);
// The first milestone above the level, or 0.
int GetNextUpgradeMilestoneLevel(const IUpgradeCalculator& calculator, AssemblyType assemblyType, int level);
// Its position among the milestones, or the last position.
int GetNextUpgradeMilestone(const IUpgradeCalculator& calculator, AssemblyType assemblyType, int level);

}  // namespace UpgradeCalculatorExtensions
