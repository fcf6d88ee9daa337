#include "rewards/RewardsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterRewardsTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
