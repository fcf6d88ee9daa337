/*
 * Draws a mixed set of cards, going from the best rarity down to Common. Each rarity rolls only
 * for the cards that better ones have left, and its hits are shared among random managers.
 * Chances() fixes the order that the draw, the preview and the choice of best rarity all depend
 * on. Unlike CardDraw, this draw hands out cards without checking whether a manager still needs
 * them.
 */
#include "rewards/cards/RandomCardsSetReward.h"

#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "rewards/cards/CardDraw.h"
#include "rewards/cards/CardRewardVisuals.h"
#include "rewards/cards/ManagerReward.h"

namespace {

// Each of the cards is a hit with that chance.
int CountHits(int cards, float chance) {
    // A chance of 1 or more takes every card without rolling; a negative number of cards counts as
    // none.
    if (chance >= 1) return std::max(cards, 0);
    int hits = 0;
    for (int card = 0; card < cards; ++card) hits += Random::Value() < chance;
    return hits;
}

// In equal shares among up to `maxUnique` managers; the last takes what is left.
std::vector<std::shared_ptr<ManagerReward>> ShareOut(ManagerRarity rarity, int cards, int maxUnique) {
    std::vector<std::shared_ptr<ManagerReward>> picks;
    const ManagerConfigList managers = CardDraw::RandomManagers(rarity, maxUnique);
    // `maxUnique` must be at least 1, as it divides here. Ten cards for 3 managers go out as 3, 3
    // and 4; if only 2 managers exist, the split is 3 and 7. With no manager the result is empty
    // and the cards stay with the caller.
    const int share = std::max(1, cards / maxUnique);
    for (const auto& manager : managers) {
        // Shares are at least 1, so 2 cards for 5 managers run out after the second one.
        if (cards < 1) break;
        picks.push_back(ManagerReward::CreateReward(manager->ID(), manager == managers.back() ? cards : share));
        cards -= picks.back()->NumElements;
    }
    return picks;
}

}  // namespace

DESCRIBE(RandomCardsSetReward) {
    type.Base<CardPackReward>()
        .Field("chanceForRare", &RandomCardsSetReward::chanceForRare)
        .Field("chanceForEpic", &RandomCardsSetReward::chanceForEpic)
        .Field("chanceForLegendary", &RandomCardsSetReward::chanceForLegendary)
        .Field("atLeastOfHighestPossibleRarity", &RandomCardsSetReward::atLeastOfHighestPossibleRarity);
}

std::shared_ptr<RandomCardsSetReward> RandomCardsSetReward::CreateReward(int totalCards, float chanceForRare,
                                                                         float chanceForEpic, float chanceForLegendary,
                                                                         int totalUniqueCards) {
    auto set = std::make_shared<RandomCardsSetReward>();
    set->totalCards = totalCards;
    // Only -1 asks for a random number of managers; other values are stored as given.
    set->totalUniqueCards = totalUniqueCards == -1 ? RandomizeUniqueCardsAmount(totalCards) : totalUniqueCards;
    set->chanceForRare = chanceForRare;
    set->chanceForEpic = chanceForEpic;
    set->chanceForLegendary = chanceForLegendary;
    return set;
}

std::shared_ptr<RandomCardsSetReward> RandomCardsSetReward::CreateReward(int totalCards, std::string_view cardTypeId,
                                                                         int totalUniqueCards) {
    // The match is exact and case-sensitive. "Epic" gives the chances 0, 1 and 0, while any other
    // name than these three leaves all at 0 and so makes a purely Common set.
    const auto chanceOf = [cardTypeId](std::string_view rarity) { return cardTypeId == rarity ? 1.f : 0.f; };
    return CreateReward(totalCards, chanceOf("Rare"), chanceOf("Epic"), chanceOf("Legendary"), totalUniqueCards);
}

int RandomCardsSetReward::RandomizeUniqueCardsAmount(int totalCards) {
    // The clamp keeps the upper bound from falling below the lower one when there are no cards,
    // and stops it growing past 9 for large sets.
    return Random::Range(1, std::clamp(totalCards, 1, 9));
}

void RandomCardsSetReward::ClaimReward(const ClaimVisuals& visualsData, GainType gainType) {
    ClaimVisuals plain;
    // Only the chest animation and the interstitial flag are carried over from the caller's
    // visuals. If there are none, none are passed on.
    if (visualsData) plain.emplace(visualsData->ChestAnimationData, visualsData->ShowInterstitialAfterClaim);
    CardPackReward::ClaimReward(plain, gainType);
}

std::vector<std::pair<ManagerRarity, float>> RandomCardsSetReward::Chances() const {
    std::vector<std::pair<ManagerRarity, float>> chances{{ManagerRarity::Legendary, chanceForLegendary},
                                                         {ManagerRarity::Epic, chanceForEpic},
                                                         {ManagerRarity::Rare, chanceForRare}};
    // Written as "not above zero" so that NaN is dropped too, along with zero and negative
    // chances.
    std::erase_if(chances, [](const auto& entry) { return !(entry.second > 0); });
    return chances;
}

RewardList RandomCardsSetReward::GetNewRewards() const {
    auto chances = Chances();
    // Common comes last with chance 1, so it takes whatever cards are left. It also keeps the sum
    // at 1 or more, which makes the division below valid.
    chances.emplace_back(ManagerRarity::Common, 1.f);
    float sum = 0;
    for (const auto& entry : chances) sum += entry.second;

    RewardList rewards;
    int cardsLeft = totalCards;
    // Applies to the first rarity in the list only: the exchange below hands it over once and
    // leaves 0 for the rest.
    int minimum = atLeastOfHighestPossibleRarity;
    for (const auto [rarity, chance] : chances) {
        // Each reward stands for one manager, so the size of the list tells how many of the
        // allowed managers are used.
        const int uniqueLeft = totalUniqueCards - static_cast<int>(rewards.size());
        // With 6 managers and chances of 0.5 for Epic, 0.5 for Rare and 1 for Common, the sum is
        // 2: Epic and Rare may use 1 manager each, and Common up to the 4 that remain.
        const int fairShare = static_cast<int>(chance * static_cast<float>(totalUniqueCards) / sum);
        // Cards that were won always find a manager, even when the different ones are used up.
        const int maxUnique =
            std::max(1, rarity == ManagerRarity::Common ? uniqueLeft : std::min(uniqueLeft, fairShare));
        const int cards = std::max(CountHits(cardsLeft, chance), std::exchange(minimum, 0));
        for (const auto& pick : ShareOut(rarity, cards, maxUnique)) {
            // Subtracts what was actually handed out, so hits of a rarity without managers pass on
            // to the next one.
            cardsLeft -= pick->NumElements;
            rewards.push_back(pick);
        }
        if (cardsLeft < 1) break;
    }
    return rewards;
}

RewardDisplayList RandomCardsSetReward::PromisedCards() const {
    RewardDisplayList promised;
    for (const auto [rarity, chance] : Chances()) {
        // An empty list marks the best possible rarity, the one that the draw gives the minimum
        // to. With a minimum of 2 and chances of 0.3 for Epic and 1 for Rare, the preview promises
        // 2 Epic and 1 Rare.
        const bool hasMinimum = promised.empty() && atLeastOfHighestPossibleRarity >= 1;
        const float cards = hasMinimum ? static_cast<float>(atLeastOfHighestPossibleRarity) : std::trunc(chance);
        promised.push_back(std::make_shared<ManagerCardChanceRewardVisuals>(rarity, cards));
    }
    return promised;
}

ManagerRarity RandomCardsSetReward::BestRarity() const {
    for (const auto [rarity, chance] : Chances()) {
        // A rarity that is merely possible does not count: with Epic at 0.5 and Rare at 1, the
        // answer is Rare.
        if (chance >= 1) return rarity;
    }
    return ManagerRarity::Common;
}
