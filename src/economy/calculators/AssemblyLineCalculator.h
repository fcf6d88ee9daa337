#pragma once

#include "economy/calculators/AssemblyLineCoefficients.h"
#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/calculators/MilestoneCalculator.h"
#include "economy/calculators/MilestoneRewardCalculators.h"

// Turns a line's level into its price, its speed and the value of one unit.
// Asking about a line that has no coefficients throws.
class AssemblyLineCalculator : public Object, public IUpgradeCalculator {
    REFLECTED(AssemblyLineCalculator);

    int MaxLevel() const override { return maxUpgradeLevel; }
    BigValue GetUpgradeCost(int factoryIdx, int lineIdx, int level) const override;
    const std::vector<int>& MilestoneRanges() const override { return milestoneCalculator.MilestoneRanges(); }
    int GetRewardForLevel(const AssemblyElementId& elementId, int level) const override;

    // Before discounts.
    BigValue GetUnlockCostSoftCurrency(int factoryIdx, int lineIdx) const;
    // Units per second, and the value of each. Between two milestones the speed carries the growth while it can.
    float GetAssemblySpeed(int factoryIdx, int lineIdx, int level) const;
    BigValue GetUnitValue(int factoryIdx, int lineIdx, int level) const;
    BigValue GetAssemblyProductionEditor(int factoryIdx, int lineIdx, int level) const;

    // What MaxSpeed cuts off comes back in `remainingMultiplier`, to be put on the value instead.
    float GetAssemblySpeedRawBalance(int factoryIdx, int lineIdx, int level, double& remainingMultiplier) const;
    BigValue GetUnitValueRawBalance(int factoryIdx, int lineIdx, int level, double valueMilestoneMultiplier) const;
    BigValue GetAssemblyProductionRawBalance(int factoryIdx, int lineIdx, int level) const;

    // 0 when there is none.
    int GetPreviousMilestone(int level) const;
    int GetNextMilestone(int level) const;

    void LoadRemoteConfig(const RemoteConfigDto& remoteConfig);

    float MaxSpeed = 1;
    MilestoneCalculator milestoneCalculator;
    MilestoneRewardLineCalculator milestoneRewardCalculator;
    AssemblyLineCoefficients assemblyLineCoefficients;
    int maxUpgradeLevel = 10000;

private:
    const AssemblyLineCoefficients::Entry& Coefficients(int factoryIdx, int lineIdx) const;
    void LoadMilestones(const RemoteConfigDto& remoteConfig);
    void LoadCoefficients(const RemoteConfigDto& remoteConfig);
};
