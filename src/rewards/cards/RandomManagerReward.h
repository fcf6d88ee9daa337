#pragma once

#include "rewards/Reward.h"

// Cards of one rarity that go straight to random managers, in equal shares. The popup does not say to whom.
class RandomManagerReward : public Reward {
    REFLECTED(RandomManagerReward);

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    std::string Name() const override;
    std::string Quantity() const override { return std::to_string(numCards); }
    bool HasQuantity() const override { return true; }
    RewardLook Look() const override;
    std::string ItemId() const override;
    ItemCategory Category() const override { return ItemCategory::ManagerCard; }

    ManagerRarity cardRarity = ManagerRarity::Common;
    int numCards = 0;
    int numUniqueCards = 0;
};
