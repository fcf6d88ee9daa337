/*
 * Finds where a resource's icons should land, first in one window's own list of targets and then
 * across the windows. An all-zero rectangle stands for "no target" at each step. That lets the
 * window search pass over a window without the component or without the type, and lets a caller
 * see that nothing was found.
 */
#include "ui/currency/ChestRewardAnimationTargets.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "framework/systems/Systems.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindow.h"

DESCRIBE(ChestRewardAnimationTargets::RewardTarget) {
    type.Field("resourceType", &RewardTarget::resourceType).Field("targetTransform", &RewardTarget::targetTransform);
}

DESCRIBE(ChestRewardAnimationTargets) {
    type.Base<Component>().Field("rewardTargets", &ChestRewardAnimationTargets::_rewardTargets);
}

Rect ChestRewardAnimationTargets::RewardTarget::GetPosition() const { return targetTransform->ScreenRect(); }

Rect ChestRewardAnimationTargets::GetTargetPosition(ResourceType resourceType) const {
    // If a type is listed twice, its first entry wins.
    const auto found = std::ranges::find(_rewardTargets, resourceType, &RewardTarget::resourceType);
    return found == _rewardTargets.end() ? Rect() : found->GetPosition();
}

Rect ChestRewardAnimationTargets::FindOnScreen(ResourceType resourceType) {
    Rect topmost;
    for (const Ref<UIWindow>& window : Systems::Get<CanvasUISystem>()->GetAllWindows()) {
        const auto targets = window->GetComponent<ChestRewardAnimationTargets>();
        const Rect target = targets ? targets->GetTargetPosition(resourceType) : Rect();
        // Later windows overwrite earlier ones, so this needs GetAllWindows to list them from the
        // lowest up.
        if (target != Rect()) topmost = target;
    }
    return topmost;
}
