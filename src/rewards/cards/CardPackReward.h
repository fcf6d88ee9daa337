#pragma once

#include "rewards/Reward.h"

class Box;
class ManagerCardChanceRewardVisuals;

// Manager cards that are drawn once, when first needed, and opened like a chest.
// It looks like the chest that `boxToMockVisuals` names, or else like its best card.
class CardPackReward : public Reward, public IRewardWithContent {
    REFLECTED(CardPackReward);

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    void ResetState() override;
    std::string Name() const override;
    std::string Quantity() const override { return std::to_string(totalCards); }
    bool HasQuantity() const override { return true; }
    RewardLook Look() const override;
    std::string ItemId() const override { return "random_cards_" + Quantity(); }
    ItemCategory Category() const override { return ItemCategory::ManagerCard; }

    // The preview until it is claimed, then the cards.
    RewardDisplayList Content(int prestigeIndex) override;
    RewardList Rewards() override;
    std::string RewardBoxTypeId() const override;
    std::optional<BoxRarity> Rarity() const override;
    bool CountAsChestInPlayerStats() const override { return _countAsChest; }
    void SetCountAsChestInPlayerStats(bool count) override { _countAsChest = count; }

    std::string boxToMockVisuals;
    int totalCards = 0;
    // How many different managers share the cards.
    int totalUniqueCards = 0;

protected:
    virtual RewardList GetNewRewards() const = 0;
    // The rare cards it promises, best first.
    virtual RewardDisplayList PromisedCards() const = 0;
    virtual ManagerRarity BestRarity() const = 0;

private:
    const Box* MockBox() const;

    std::optional<RewardList> _rewards;
    bool _claimed = false;
    bool _countAsChest = true;
};
