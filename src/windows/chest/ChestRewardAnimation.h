#pragma once

#include <functional>
#include <span>

#include "engine/scene/Component.h"
#include "rewards/IRewardDisplayData.h"

class ChestAnimationRewardIcon;
class ChestRewardAnimationTargets;
class ChestSummaryElementBase;

// The end of the chest dialog: each reward flies from its card to its counter, and the counters move again.
class ChestRewardAnimation : public Component {
    REFLECTED(ChestRewardAnimation);

    static constexpr float animationTime = 2;

    void Reset();
    // Rewards without a card, or without a group of icons, do not fly.
    void SetData(const RewardDisplayList& rewards, std::span<const Ref<ChestSummaryElementBase>> cards,
                 bool rewardsDoubled);
    void Animate(std::function<void()> onAnimationEnd);

private:
    Rect GetTargetPosition(ResourceType type) const;
    const std::string& GetSound(ResourceType type) const;

    Ref<ChestRewardAnimationTargets> _defaultTargets;
    std::vector<Ref<ChestAnimationRewardIcon>> _rewardIcons;
    bool _useDefaultSound = false;
    std::string _claimRewardsSound, _defaultSound, _softCurrencySound, _hardCurrencySound, _researchSound,
        _managerSound, _tokenSound;

    std::size_t _groupsInUse = 0;
    Subscription _ending;
};
