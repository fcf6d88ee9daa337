#pragma once

#include "framework/values/RangeInt.h"
#include "rewards/chests/Box.h"

class ManagerConfig;

// The chest of one rarity, whose contents are drawn by the rules in the company's balance.
// Its lists go by rank index, and the last entry serves all higher ranks.
class RandomBox : public Box {
    REFLECTED(RandomBox);

    struct CardDropRate {
        REFLECTED_RECORD(CardDropRate);

        // The expected number of cards.
        float GetDropRate(int rankIndex) const;
        bool IsNotCommon() const { return rarity != ManagerRarity::Common; }

        ManagerRarity rarity = ManagerRarity::Common;
        std::vector<float> dropRates;
        // The fewest and the most different managers.
        RangeInt bounds;
    };

    struct BoxPriceEntry {
        REFLECTED_RECORD(BoxPriceEntry);

        // Rank numbers, both ends included.
        RangeInt rankRange;
        int researchPrice = 0;
        int goldPrice = 0;
    };

    // The rarer kinds first, Common last.
    using CountsByRarity = std::vector<std::pair<ManagerRarity, int>>;

    RewardList GetRewards() const override { return GetRandomizedRewards(); }
    RewardDisplayList TemplateDisplayData(int prestigeIndex) const override;
    std::string BoxTypeId() const override;
    std::optional<BoxRarity> Rarity() const override { return _rarity; }

    // One opening for the current company. A guaranteed manager takes a slot of their rarity, if it has one.
    RewardList GetRandomizedRewards(std::vector<const ManagerConfig*> guaranteedCardSlots = {}) const;
    CountsByRarity GetNumberOfRandomCards(int rankIndex) const;
    // How many different managers share the cards, for each rarity that has any.
    CountsByRarity GetNumberOfRandomSlots(const CountsByRarity& numberOfCards) const;
    int CalculateRandomizedResearchPoint(int rankIndex) const;
    int CalculateRandomizedTrophies(int rankIndex) const;
    // What the current company's managers add to this kind of chest.
    float CardsModifier() const;
    float ResearchPointsModifier() const;

    // In research points or gold, at a rank number. Throws for another resource or when there are no prices.
    int GetPrice(ResourceType resourceType, int rank) const;

    void Parse(std::vector<int> researchPoints, std::vector<int> cardsNumberDropRate, RangeInt totalCardsBounds,
               std::vector<CardDropRate> cardDropRates, std::vector<int> trophiesPerRank);
    // Logs one opening.
    void Test() const;

    std::vector<BoxPriceEntry> currencyPrices;

private:
    RangeInt SlotBounds(ManagerRarity rarity) const;
    RangeInt ResearchRange(int rankIndex) const;

    BoxRarity _rarity = BoxRarity::Wood;
    std::vector<int> _researchPointsPerRank;
    std::vector<int> _cardsNumberDropRate;
    // Empty outside events.
    std::vector<int> _trophiesPerRank;
    RangeInt _totalCardsBounds;
    std::vector<CardDropRate> _cardDropRates;
};
