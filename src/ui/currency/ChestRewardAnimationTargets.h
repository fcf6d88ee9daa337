#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "rewards/ResourceType.h"

class RectTransform;

// Says where on its window the flying icons of each resource land. It sits on the window's top object.
//
//     <rewardTargets><item resourceType="HardCurrency" targetTransform="#Gold/Icon"/></rewardTargets>
class ChestRewardAnimationTargets : public Component {
    REFLECTED(ChestRewardAnimationTargets);

    struct RewardTarget {
        REFLECTED_RECORD(RewardTarget);

        Rect GetPosition() const;

        ResourceType resourceType = ResourceType::SoftCurrency;
        Ref<RectTransform> targetTransform;
    };

    // That of the topmost open window that has one; the HUD lies lowest.
    static Rect FindOnScreen(ResourceType resourceType);

    // In screen pixels; all zero when it has no target for the type.
    Rect GetTargetPosition(ResourceType resourceType) const;

private:
    std::vector<RewardTarget> _rewardTargets;
};
