#include "ui/currency/ChestRewardAnimationTargets.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(ChestRewardAnimationTargets::RewardTarget) {
    type.Field("resourceType", &RewardTarget::resourceType).Field("targetTransform", &RewardTarget::targetTransform);
}

DESCRIBE(ChestRewardAnimationTargets) {
    type.Base<Component>().Field("rewardTargets", &ChestRewardAnimationTargets::_rewardTargets);
}

Rect ChestRewardAnimationTargets::RewardTarget::GetPosition() const { return targetTransform->ScreenRect(); }

Rect ChestRewardAnimationTargets::GetTargetPosition(ResourceType resourceType) const {
    const auto found = std::ranges::find(_rewardTargets, resourceType, &RewardTarget::resourceType);
    return found == _rewardTargets.end() ? Rect() : found->GetPosition();
}
