/*
 * Splits a line's production into speed and unit value, and loads the figures behind both. The raw
 * methods apply the milestone bonus to the speed and move whatever exceeds MaxSpeed onto the
 * value. GetAssemblySpeed then smooths the speed between milestones, and GetUnitValue divides the
 * raw production by it, so the two multiply back to the raw production, rounding aside. The
 * milestone list must ascend, because the previous milestone is found by binary search.
 */
#include "economy/calculators/AssemblyLineCalculator.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "config/RemoteConfigDto.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"

DESCRIBE(AssemblyLineCalculator) {
    type.Field("MaxSpeed", &AssemblyLineCalculator::MaxSpeed)
        .Field("milestoneCalculator", &AssemblyLineCalculator::milestoneCalculator)
        .Field("milestoneRewardCalculator", &AssemblyLineCalculator::milestoneRewardCalculator)
        .Field("assemblyLineCoefficients", &AssemblyLineCalculator::assemblyLineCoefficients)
        .Field("maxUpgradeLevel", &AssemblyLineCalculator::maxUpgradeLevel);
}

const AssemblyLineCoefficients::Entry& AssemblyLineCalculator::Coefficients(int factoryIdx, int lineIdx) const {
    if (const auto* entry = assemblyLineCoefficients.Item(factoryIdx, lineIdx)) return *entry;
    throw std::out_of_range(fmt::format("The balance has no line {} at site {}", lineIdx, factoryIdx));
}

BigValue AssemblyLineCalculator::GetUpgradeCost(int factoryIdx, int lineIdx, int level) const {
    return Coefficients(factoryIdx, lineIdx).upgradeCost.Term(level);
}

// The level is ignored: the reward depends on the site and the line alone.
int AssemblyLineCalculator::GetRewardForLevel(const AssemblyElementId& elementId, int) const {
    return milestoneRewardCalculator.GetReward(elementId.factoryIndex, elementId.lineIndex);
}

BigValue AssemblyLineCalculator::GetUnlockCostSoftCurrency(int factoryIdx, int lineIdx) const {
    return Coefficients(factoryIdx, lineIdx).upgradeCost.initialValue;
}

// With milestones 10 and 25, level 15 looks back to 10 and ahead to 25. If its production is 60
// and a unit was worth 40 at level 10, the speed needed is 1.5. A raw speed of 2 at level 25
// allows that, and the unit stays at 40; a raw speed of 1.2 caps it, and GetUnitValue gives 60 /
// 1.2 = 50. On a milestone, at level 1 or with no milestone ahead, the raw speed is used.
float AssemblyLineCalculator::GetAssemblySpeed(int factoryIdx, int lineIdx, int level) const {
    const int previous = std::max(GetPreviousMilestone(level), 1);
    const int next = GetNextMilestone(level);
    double remainder = 1;
    if (next <= 0 || previous == level) return GetAssemblySpeedRawBalance(factoryIdx, lineIdx, level, remainder);

    // The speed that would give this level's production with the last milestone's unit value.
    GetAssemblySpeedRawBalance(factoryIdx, lineIdx, previous, remainder);
    const double needed = GetAssemblyProductionRawBalance(factoryIdx, lineIdx, level).mainValue /
                          GetUnitValueRawBalance(factoryIdx, lineIdx, previous, remainder).mainValue;
    // This call overwrites `remainder`, so it must come after the unit value of the previous
    // milestone has used it.
    const double limit = GetAssemblySpeedRawBalance(factoryIdx, lineIdx, next, remainder);
    return static_cast<float>(std::min(limit, needed));
}

BigValue AssemblyLineCalculator::GetUnitValue(int factoryIdx, int lineIdx, int level) const {
    return GetAssemblyProductionRawBalance(factoryIdx, lineIdx, level) / GetAssemblySpeed(factoryIdx, lineIdx, level);
}

BigValue AssemblyLineCalculator::GetAssemblyProductionEditor(int factoryIdx, int lineIdx, int level) const {
    return GetUnitValue(factoryIdx, lineIdx, level) * GetAssemblySpeed(factoryIdx, lineIdx, level);
}

float AssemblyLineCalculator::GetAssemblySpeedRawBalance(int factoryIdx, int lineIdx, int level,
                                                         double& remainingMultiplier) const {
    const double speed = milestoneCalculator.GetMilestoneBonusCombined(factoryIdx, lineIdx, level) /
                         Coefficients(factoryIdx, lineIdx).productionTime;
    // With a MaxSpeed of 1, a bonus of 6 and 4 seconds per unit, the speed would be 1.5: the
    // method returns 1 and hands back 1.5. A bonus of 2 gives 0.5 and a remainder of 1.
    remainingMultiplier = speed > MaxSpeed ? speed / MaxSpeed : 1;
    return speed > MaxSpeed ? MaxSpeed : static_cast<float>(speed);
}

BigValue AssemblyLineCalculator::GetUnitValueRawBalance(int factoryIdx, int lineIdx, int level,
                                                        double valueMilestoneMultiplier) const {
    return Coefficients(factoryIdx, lineIdx).unitValue.Term(level - 1) * valueMilestoneMultiplier;
}

BigValue AssemblyLineCalculator::GetAssemblyProductionRawBalance(int factoryIdx, int lineIdx, int level) const {
    double remainder = 1;
    // Has to run before the unit value, which takes the remainder that it fills in.
    const float speed = GetAssemblySpeedRawBalance(factoryIdx, lineIdx, level, remainder);
    return GetUnitValueRawBalance(factoryIdx, lineIdx, level, remainder) * speed;
}

int AssemblyLineCalculator::GetPreviousMilestone(int level) const {
    // For milestones 10 and 25, level 9 gives 0, level 10 gives 10 and level 30 gives 25. An empty
    // list gives 0 too.
    const auto next = std::ranges::upper_bound(MilestoneRanges(), level);
    return next == MilestoneRanges().begin() ? 0 : *std::prev(next);
}

int AssemblyLineCalculator::GetNextMilestone(int level) const {
    return UpgradeCalculatorExtensions::GetNextUpgradeMilestoneLevel(*this, AssemblyType::Line, level);
}

void AssemblyLineCalculator::LoadRemoteConfig(const RemoteConfigDto& remoteConfig) {
    LoadMilestones(remoteConfig);
    LoadCoefficients(remoteConfig);
    milestoneRewardCalculator.LoadRemoteConfig(remoteConfig);
}

void AssemblyLineCalculator::LoadMilestones(const RemoteConfigDto& remoteConfig) {
    if (!HasAny(remoteConfig.MilestoneLevels) || !HasAny(remoteConfig.Lines))
        return RemoteConfigDto::ReportMissing("MilestoneLevels");
    std::vector<MilestoneCalculator::ElementMultipliers> lines;
    for (const LineDto& line : *remoteConfig.Lines) {
        if (!line.GeneratorsMilestoneMultipliers.empty())
            lines.push_back({line.FactoryId, line.LineId, line.GeneratorsMilestoneMultipliers});
    }
    if (!milestoneCalculator.TryUpdate(*remoteConfig.MilestoneLevels, lines))
        BridgeLog::Log(MilestoneCalculator::CorruptedMessage, LogMessageType::FILELOADING);
}

void AssemblyLineCalculator::LoadCoefficients(const RemoteConfigDto& remoteConfig) {
    if (!HasAny(remoteConfig.Lines)) return RemoteConfigDto::ReportMissing("Lines");
    for (const LineDto& line : *remoteConfig.Lines) {
        // Updates in place, so lines that the balance leaves out keep their figures. The reference
        // holds only until the next FindOrAdd, which may move the entries.
        AssemblyLineCoefficients::Entry& entry = assemblyLineCoefficients.FindOrAdd(line.FactoryId, line.LineId);
        entry.upgradeCost = {line.CostInitial, line.CostCoef};
        entry.unitValue = {line.ValueInitial, line.ValueCoef};
        entry.productionTime = line.TimeInitial;
    }
}
