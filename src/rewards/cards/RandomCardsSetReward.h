#pragma once

#include "rewards/cards/CardPackReward.h"

// A pack in which each card has its own chance to be rare, epic or legendary.
class RandomCardsSetReward : public CardPackReward {
    REFLECTED(RandomCardsSetReward);

    // A unique count of -1 is drawn at random.
    static std::shared_ptr<RandomCardsSetReward> CreateReward(int totalCards, float chanceForRare, float chanceForEpic,
                                                              float chanceForLegendary, int totalUniqueCards);
    // All cards are of the rarity named.
    static std::shared_ptr<RandomCardsSetReward> CreateReward(int totalCards, std::string_view cardTypeId,
                                                              int totalUniqueCards);
    static int RandomizeUniqueCardsAmount(int totalCards);

    // Its popup offers no doubling and calls nobody back.
    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;

    float chanceForRare = 0;
    float chanceForEpic = 0;
    float chanceForLegendary = 0;
    // Of the best rarity that has a chance; -1 for no minimum.
    int atLeastOfHighestPossibleRarity = -1;

protected:
    RewardList GetNewRewards() const override;
    RewardDisplayList PromisedCards() const override;
    ManagerRarity BestRarity() const override;

private:
    // Best first, without Common and those that have no chance.
    std::vector<std::pair<ManagerRarity, float>> Chances() const;
};
