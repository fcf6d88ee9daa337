/*
 * Looks up reward classes by name among the configured sample objects and makes new objects of
 * them.
 */
#include "rewards/RewardTemplates.h"

#include "engine/core/reflection/Describe.h"
#include "rewards/Reward.h"

DESCRIBE(RewardTemplates) { type.Base<ASetting>().Field("RewardsTemplates", &RewardTemplates::RewardsTemplates); }

RewardList RewardTemplates::Rewards() const {
    RewardList rewards = RewardsTemplates;
    // Works on the copy; the configured list keeps its empty entries.
    std::erase(rewards, nullptr);
    return rewards;
}

std::shared_ptr<Reward> RewardTemplates::Create(std::string_view typeName) const {
    for (const auto& reward : RewardsTemplates) {
        // Made from the class, not copied from the sample, so the sample's field values do not
        // carry over.
        if (reward && reward->TypeName() == typeName) return reward->GetType().CreateAs<Reward>();
    }
    return nullptr;
}
