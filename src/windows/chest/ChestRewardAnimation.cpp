/*
 * Pairs rewards with summary cards and icon groups by index, and sends each group to the spot
 * where its resource is counted. SetData picks target, sound and number of icons from the resource
 * type and stores how many groups take part; Animate starts just those and a timer that reports
 * the end. Reset hides all groups and drops the timer. It belongs before SetData, which activates
 * groups but hides none left from an earlier chest.
 */
#include "windows/chest/ChestRewardAnimation.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "ui/currency/AnimatedCurrencyContainer.h"
#include "ui/currency/ChestRewardAnimationTargets.h"
#include "windows/chest/ChestAnimationRewardIcon.h"
#include "windows/chest/ChestSummaryElement.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

// Every reward gets a type, and so a target and a sound: whatever is not listed, or is no IReward,
// counts as soft currency. CounterOf in the icon class maps the same categories separately, so a
// new category may need a case in both.
ResourceType ResourceOf(const IRewardDisplayData& data) {
    const auto* reward = dynamic_cast<const IReward*>(&data);
    switch (reward ? reward->Category() : ItemCategory::Cash) {
        case ItemCategory::Research: return ResourceType::ResearchPoints;
        case ItemCategory::Gold: return ResourceType::HardCurrency;
        case ItemCategory::ManagerCard: return ResourceType::ManagerCard;
        case ItemCategory::Trophy: return ResourceType::Medals;
        case ItemCategory::Token: return ResourceType::Tokens;
        default: return ResourceType::SoftCurrency;
    }
}

// The group limits this to the icons it has.
int GetQuantity(ResourceType type) {
    return type == ResourceType::ManagerCard || type == ResourceType::Trophies ? 1 : 5;
}

}  // namespace

DESCRIBE(ChestRewardAnimation) {
    type.Base<Component>()
        .Field("defaultTargets", &ChestRewardAnimation::_defaultTargets)
        .Field("_rewardIcons", &ChestRewardAnimation::_rewardIcons)
        .Field("useDefaultSound", &ChestRewardAnimation::_useDefaultSound)
        .Field("claimRewardsSound", &ChestRewardAnimation::_claimRewardsSound)
        .Field("defaultSound", &ChestRewardAnimation::_defaultSound)
        .Field("softCurrencySound", &ChestRewardAnimation::_softCurrencySound)
        .Field("hardCurrencySound", &ChestRewardAnimation::_hardCurrencySound)
        .Field("researchSound", &ChestRewardAnimation::_researchSound)
        .Field("managerSound", &ChestRewardAnimation::_managerSound)
        .Field("tokenSound", &ChestRewardAnimation::_tokenSound);
}

void ChestRewardAnimation::Reset() {
    _ending.Dispose();
    for (const auto& group : _rewardIcons) {
        group->Reset();
        group->Node().SetActive(false);
    }
}

void ChestRewardAnimation::SetData(const RewardDisplayList& rewards,
                                   std::span<const Ref<ChestSummaryElementBase>> cards, bool rewardsDoubled) {
    // The smallest size keeps the index valid in all three lists: 4 rewards, 3 cards and 6 groups
    // give 3 flights.
    _groupsInUse = std::min({rewards.size(), cards.size(), _rewardIcons.size()});
    for (std::size_t i = 0; i < _groupsInUse; ++i) {
        const ResourceType type = ResourceOf(*rewards[i]);
        _rewardIcons[i]->Node().SetActive(true);
        // The card's position is read once, here, so a card that moves later does not take the
        // start of the flight with it.
        _rewardIcons[i]->SetData(rewards[i], cards[i]->Node().Position(), GetTargetPosition(type), GetSound(type),
                                 GetQuantity(type), rewardsDoubled);
    }
}

void ChestRewardAnimation::Animate(std::function<void()> onAnimationEnd) {
    Systems::Get<BrintAudioSystem>()->Play(_claimRewardsSound);
    for (std::size_t i = 0; i < _groupsInUse; ++i) _rewardIcons[i]->ShowAnimation();
    // Allowed before the first icon lands, 1.5 seconds from now, since each landing may ask for
    // its counter to be shown.
    AnimatedCurrencyContainer::SetAllowAnimation(true);
    // The 2 seconds of animationTime match a group of five: its last icon waits 0.4, then takes 1,
    // 0.5 and 0.1. More icons or longer steps in Launch need a longer time here, or the callback
    // comes while icons still fly.
    _ending = Tweens::DelayedCall(*this, animationTime, std::move(onAnimationEnd)).AsSubscription();
}

Rect ChestRewardAnimation::GetTargetPosition(ResourceType type) const {
    // An empty rectangle is taken as no target on the screen, and the default targets answer
    // instead.
    const Rect target = ChestRewardAnimationTargets::FindOnScreen(type);
    return target == Rect() ? _defaultTargets->GetTargetPosition(type) : target;
}

// Returns a reference to a member, so it holds only as long as this component. Types without a
// sound of their own share the default one.
const std::string& ChestRewardAnimation::GetSound(ResourceType type) const {
    if (_useDefaultSound) return _defaultSound;
    switch (type) {
        case ResourceType::SoftCurrency: return _softCurrencySound;
        case ResourceType::ResearchPoints: return _researchSound;
        case ResourceType::HardCurrency: return _hardCurrencySound;
        case ResourceType::ManagerCard: return _managerSound;
        case ResourceType::Tokens: return _tokenSound;
        default: return _defaultSound;
    }
}
