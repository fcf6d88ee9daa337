#include "rewards/RewardsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "rewards/RewardKindTypes.h"

void RegisterRewardsTypes(TypeRegistry& types) { RegisterRewardKindTypes(types); }
