#pragma once

#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/calculators/MilestoneCalculator.h"
#include "economy/calculators/MilestoneRewardCalculators.h"
#include "economy/calculators/TransportationCoefficients.h"
#include "economy/calculators/UpgradeSchedule.h"

// Turns the level of a site's train or cranes into price, capacity and speeds.
// Asking about a site that has no coefficients throws.
class TransportCalculator : public Object, public IUpgradeCalculator {
    REFLECTED(TransportCalculator);

    int MaxLevel() const override { return maxUpgradeLevel; }
    BigValue GetUpgradeCost(int factoryIdx, int lineIdx, int level) const override;
    BigValue GetUpgradeCost(int factoryIdx, int level) const;
    const std::vector<int>& MilestoneRanges() const override { return milestoneCalculator.MilestoneRanges(); }
    int GetRewardForLevel(const AssemblyElementId& elementId, int level) const override;

    // Of one car, or of all cranes together.
    BigValue GetCapacity(int factoryIdx, int level) const;
    double GetCapacityNoMilestoneBonus(int factoryIdx, int level) const;
    // The rate of loading and unloading.
    BigValue GetCapacityPerSecond(int factoryIdx, int level) const;
    float GetSpeed(int factoryIdx, int level) const;
    virtual float GetTotalLoadTime(int factoryIdx, int level) const;

    virtual void LoadRemoteConfig(const RemoteConfigDto& remoteConfig);

    MilestoneCalculator milestoneCalculator;
    MilestoneRewardTransportCalculator milestoneRewardCalculator;
    UpgradeSchedule upgradeSchedule;
    int maxUpgradeLevel = 500;
    TransportationCoefficients coefficients;

protected:
    explicit TransportCalculator(AssemblyType type) : _type(type) {}

private:
    const TransportationCoefficients::Entry& Coefficients(int factoryIdx) const;
    void LoadSchedule(const RemoteConfigDto& remoteConfig);
    void LoadMilestones(const RemoteConfigDto& remoteConfig);
    void LoadCoefficients(const RemoteConfigDto& remoteConfig);
    void ReportMissing(const std::string& part) const;

    AssemblyType _type;
};
