/*
 * Sorts out rewards by their class at run time, for lists and cards that know them only as display
 * data. RewardOrder returns at the first class that matches, so the order of its tests matters.
 * The other two functions look for a manager card, if need be inside a chest, and for a resource.
 */
#include "rewards/RewardDisplayDataExtensions.h"

#include <limits>

#include "rewards/cards/CardRewardVisuals.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/kinds/RandomResearchReward.h"

namespace {

template <class T>
bool Is(const IRewardDisplayData* reward) {
    // A dynamic_cast of null gives null, so a null reward is simply of no class. Derived classes
    // match too.
    return dynamic_cast<const T*>(reward) != nullptr;
}

}  // namespace

int RewardDisplayDataExtensions::RewardOrder(const IRewardDisplayData* reward) {
    // Follows the keys 0 to 2 of cash, research and gold.
    constexpr int FirstCard = 3;
    if (Is<CashReward>(reward)) return 0;
    if (Is<ResearchReward>(reward) || Is<RandomResearchPointsRewardVisuals>(reward)) return 1;
    if (Is<HardCurrencyReward>(reward)) return 2;
    if (Is<TotalManagerCardsRewardVisuals>(reward)) return FirstCard;
    // In place of the rarest cards, which it stands for.
    if (Is<LuckyResearchPointsRewardVisuals>(reward)) return FirstCard + static_cast<int>(ManagerRarity::Legendary) + 1;
    // The key grows with the rarity: a card whose rarity has the number 2 gets 5.
    if (const auto* cards = dynamic_cast<const IRewardWithRarity*>(reward))
        return FirstCard + static_cast<int>(cards->Rarity());
    return std::numeric_limits<int>::max();
}

std::shared_ptr<ManagerReward> RewardDisplayDataExtensions::UseManagerCard(
    const std::shared_ptr<IRewardDisplayData>& reward) {
    auto* chest = dynamic_cast<BoxReward*>(reward.get());
    if (!chest) return std::dynamic_pointer_cast<ManagerReward>(reward);
    // Index 0 asks for the contents at the current rank.
    const RewardDisplayList content = chest->Content(0);
    // A chest with two entries gives null, and so does one whose single entry is not a
    // ManagerReward.
    return content.size() == 1 ? std::dynamic_pointer_cast<ManagerReward>(content.front()) : nullptr;
}

ResourceType RewardDisplayDataExtensions::GetResourceType(const IRewardDisplayData* reward) {
    if (const auto* currency = dynamic_cast<const CurrencyReward*>(reward)) return currency->GetResourceType();
    return Is<ManagerReward>(reward) ? ResourceType::ManagerCard : ResourceType::SoftCurrency;
}
