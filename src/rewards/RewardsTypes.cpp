#include "rewards/RewardsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "rewards/RewardKindTypes.h"
#include "rewards/objectives/ObjectivesTypes.h"

void RegisterRewardsTypes(TypeRegistry& types) {
    RegisterRewardKindTypes(types);
    RegisterObjectivesTypes(types);
}
