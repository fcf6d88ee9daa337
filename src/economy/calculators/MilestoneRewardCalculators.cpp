/*
 * Looks up what reaching a milestone pays, by site and line for lines and by site alone for trains
 * and cranes. Both tables are searched from the front, so the first match wins, and an element
 * that is not listed gets DefaultReward. Loading takes the list for the right kind from RewardsIn
 * and replaces the table as a whole.
 */
#include "economy/calculators/MilestoneRewardCalculators.h"

#include <algorithm>

#include "config/RemoteConfigDto.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(MilestoneRewardLineCalculator::Entry) {
    type.Field("factoryIdx", &Entry::factoryIdx).Field("lineIdx", &Entry::lineIdx).Field("reward", &Entry::reward);
}

DESCRIBE(MilestoneRewardLineCalculator) { type.Field("rewards", &MilestoneRewardLineCalculator::rewards); }

DESCRIBE(MilestoneRewardTransportCalculator::Entry) {
    type.Field("factoryIdx", &Entry::factoryIdx).Field("reward", &Entry::reward);
}

DESCRIBE(MilestoneRewardTransportCalculator) { type.Field("rewards", &MilestoneRewardTransportCalculator::rewards); }

namespace {

// Used only when no entry matches; a listed reward of 0 is returned as 0.
constexpr int DefaultReward = 1;

// Null, after reporting it, when the document has no rewards for that kind of element.
const std::vector<MilestoneRewardDto>* RewardsIn(const RemoteConfigDto& remoteConfig, AssemblyType type) {
    const auto& all = remoteConfig.MilestoneRewards;
    if (!all) {
        RemoteConfigDto::ReportMissing("Milestone Rewards");
        return nullptr;
    }
    // Any type other than Line and Train reads the crane rewards.
    const auto& rewards = type == AssemblyType::Line    ? all->LineRewards
                          : type == AssemblyType::Train ? all->TrainRewards
                                                        : all->CraneRewards;
    if (!rewards) RemoteConfigDto::ReportMissing(Enum::Name(type) + " MilestoneRewards");
    // The pointer looks into the config, so it is valid only as long as that object lives.
    return rewards ? &*rewards : nullptr;
}

}  // namespace

int MilestoneRewardLineCalculator::GetReward(int factoryIdx, int lineIdx) const {
    const auto entry = std::ranges::find_if(
        rewards, [&](const Entry& each) { return each.factoryIdx == factoryIdx && each.lineIdx == lineIdx; });
    return entry == rewards.end() ? DefaultReward : entry->reward;
}

void MilestoneRewardLineCalculator::LoadRemoteConfig(const RemoteConfigDto& remoteConfig) {
    const auto* records = RewardsIn(remoteConfig, AssemblyType::Line);
    if (!records) return;
    // Cleared only once the new records are known to exist, so a missing section keeps the old
    // rewards. A present but empty list leaves the table empty, and each line then pays the
    // default.
    rewards.clear();
    for (const MilestoneRewardDto& record : *records)
        rewards.push_back({record.FactoryIdx, record.LineIdx, record.Reward});
}

int MilestoneRewardTransportCalculator::GetReward(int factoryIdx) const {
    const auto entry = std::ranges::find(rewards, factoryIdx, &Entry::factoryIdx);
    return entry == rewards.end() ? DefaultReward : entry->reward;
}

void MilestoneRewardTransportCalculator::LoadRemoteConfig(const RemoteConfigDto& remoteConfig,
                                                          AssemblyType assemblyType) {
    // Lines have a table of their own, keyed by line as well, so here the call changes nothing.
    if (assemblyType == AssemblyType::Line) return;
    const auto* records = RewardsIn(remoteConfig, assemblyType);
    if (!records) return;
    rewards.clear();
    for (const MilestoneRewardDto& record : *records) rewards.push_back({record.FactoryIdx, record.Reward});
}
