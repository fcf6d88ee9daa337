#pragma once

#include "rewards/cards/CardPackReward.h"

// A pack of cards of one rarity. Cards that no manager can use become research points, and so do all of them
// while the rank has no manager of that rarity.
class RandomCardsOfRarityReward : public CardPackReward, public IRewardWithLongName {
    REFLECTED(RandomCardsOfRarityReward);

    static std::shared_ptr<RandomCardsOfRarityReward> CreateReward(int totalCards, int totalUniqueCards,
                                                                   ManagerRarity rarityToPick);
    // Throws DataError for a name that is no rarity.
    static std::shared_ptr<RandomCardsOfRarityReward> CreateReward(int totalCards, int totalUniqueCards,
                                                                   std::string_view rarityToPickId);

    ManagerRarity ManagersRarity() const { return _rarityToPick; }
    std::string LongName() const override;

protected:
    RewardList GetNewRewards() const override;
    RewardDisplayList PromisedCards() const override;
    ManagerRarity BestRarity() const override;

private:
    ManagerRarity _rarityToPick = ManagerRarity::Common;
};
