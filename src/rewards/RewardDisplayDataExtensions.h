#pragma once

#include <memory>

#include "rewards/ResourceType.h"

class IRewardDisplayData;
class ManagerReward;

// Each of these accepts null.
namespace RewardDisplayDataExtensions {

// The key that rewards are listed by: cash, research, gold, cards by rarity, then the rest.
int RewardOrder(const IRewardDisplayData* reward);
// The card to show in the reward's place: the reward itself, or all that a chest holds. Null for anything else.
std::shared_ptr<ManagerReward> UseManagerCard(const std::shared_ptr<IRewardDisplayData>& reward);
// SoftCurrency for whatever is no resource.
ResourceType GetResourceType(const IRewardDisplayData* reward);

}  // namespace RewardDisplayDataExtensions
