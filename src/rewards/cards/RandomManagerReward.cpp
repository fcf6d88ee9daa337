/*
 * Adds cards of one rarity directly to managers drawn at random. A claim freezes the counters
 * first, splits the cards, adds each share to the current company's collection, and opens the
 * popup last.
 */
#include "rewards/cards/RandomManagerReward.h"

#include <fmt/format.h>

#include "economy/company/AssemblyCompany.h"
#include "economy/managers/ManagersCollection.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "rewards/CurrentCompany.h"
#include "rewards/cards/CardDraw.h"
#include "rewards/cards/CardRewardVisuals.h"

DESCRIBE(RandomManagerReward) {
    type.Base<Reward>()
        .Field("cardRarity", &RandomManagerReward::cardRarity)
        .Field("numCards", &RandomManagerReward::numCards)
        .Field("numUniqueCards", &RandomManagerReward::numUniqueCards);
}

void RandomManagerReward::ClaimReward(const ClaimVisuals& visualsData, GainType) {
    FreezeCounters(visualsData);
    // At least one manager is asked for, so a count of 0 cannot lead to a division by zero below.
    const int managers = std::max(numUniqueCards, 1);
    // Whole division keeps the shares equal: 10 cards for 3 managers give 3 each. A negative count
    // becomes 0.
    const int share = std::max(numCards, 0) / managers;
    for (const auto& manager : CardDraw::RandomManagers(cardRarity, managers))
        CurrentCompany::Get().PlayerCollectibles().AddManagerCard(manager->ID(), cardRarity, share);
    ShowPopup(visualsData);
}

std::string RandomManagerReward::Name() const { return fmt::format("{} x{}", CardRarityName(cardRarity), numCards); }

RewardLook RandomManagerReward::Look() const {
    return RewardLook::Of(CurrentCompany::Icons().GetResourceIconEntry(cardRarity));
}

std::string RandomManagerReward::ItemId() const {
    return fmt::format("{}_{}", Strings::ToLower(Enum::Name(cardRarity)), numCards);
}
