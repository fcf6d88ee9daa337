/*
 * Builds packs of a single rarity and draws their cards. The factories limit the number of
 * managers to the number of cards, and the draw limits it again to the managers available at that
 * moment. CardDraw then shares out the cards, and the base class keeps the result until a reset.
 */
#include "rewards/cards/RandomCardsOfRarityReward.h"

#include <fmt/format.h>

#include "engine/core/reflection/Describe.h"
#include "rewards/cards/CardDraw.h"
#include "rewards/cards/CardRewardVisuals.h"

DESCRIBE(RandomCardsOfRarityReward) {
    type.Base<CardPackReward>().Field("rarityToPick", &RandomCardsOfRarityReward::_rarityToPick);
}

std::shared_ptr<RandomCardsOfRarityReward> RandomCardsOfRarityReward::CreateReward(int totalCards, int totalUniqueCards,
                                                                                   ManagerRarity rarityToPick) {
    auto pack = std::make_shared<RandomCardsOfRarityReward>();
    pack->totalCards = totalCards;
    // A pack of 5 cards for 8 managers is cut to 5 managers, and a request for 0 becomes 1. Packs
    // filled through reflection do not pass through here.
    pack->totalUniqueCards = totalUniqueCards < 1 ? 1 : std::min(totalUniqueCards, totalCards);
    pack->_rarityToPick = rarityToPick;
    return pack;
}

std::shared_ptr<RandomCardsOfRarityReward> RandomCardsOfRarityReward::CreateReward(int totalCards, int totalUniqueCards,
                                                                                   std::string_view rarityToPickId) {
    // The name is parsed before the pack is made, so a bad one yields no pack at all.
    const auto rarity = Enum::Parse<ManagerRarity>(rarityToPickId);
    if (!rarity) throw DataError(fmt::format("'{}' is not a card rarity", rarityToPickId));
    return CreateReward(totalCards, totalUniqueCards, *rarity);
}

std::string RandomCardsOfRarityReward::LongName() const { return CardRarityLongName(_rarityToPick); }

RewardList RandomCardsOfRarityReward::GetNewRewards() const {
    if (totalCards < 1) return {};
    // Availability depends on the company's rank when the cards are drawn, not when the pack was
    // created.
    const int available = static_cast<int>(CardDraw::AvailableManagers(_rarityToPick).size());
    CardDraw draw;
    if (available == 0) {
        // Nobody of this rarity works at the rank yet: the cards are paid in research, as a chest pays them.
        draw.AddResearch(CardDraw::ConvertManagerCardRarityToResearchPoints(_rarityToPick) * totalCards);
    } else {
        // Slots never outnumber the managers here, so Deal() has none to turn into research.
        // Surplus cards can still become points in ToRewards().
        draw.Deal(_rarityToPick, totalCards, totalUniqueCards < 1 ? 1 : std::min(totalUniqueCards, available));
    }
    return draw.ToRewards();
}

RewardDisplayList RandomCardsOfRarityReward::PromisedCards() const {
    // A Common pack promises nothing special, so its preview shows only the total that the base
    // class adds.
    if (BestRarity() == ManagerRarity::Common) return {};
    return {std::make_shared<ManagerCardChanceRewardVisuals>(BestRarity(), 1)};
}

ManagerRarity RandomCardsOfRarityReward::BestRarity() const {
    // Relies on the order of the enumerators: a value past Legendary is treated as Common.
    return _rarityToPick <= ManagerRarity::Legendary ? _rarityToPick : ManagerRarity::Common;
}
