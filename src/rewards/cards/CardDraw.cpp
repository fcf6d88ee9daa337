/*
 * Splits the cards of a rarity among the current company's managers and turns the outcome into
 * rewards. Deal() picks managers through TakeOne() and adds to the picks and research points held
 * by the object, so calls for several rarities add up. ToRewards() comes last: it trims each pick
 * to what its manager can still use and pays research for the surplus. The player's collection is
 * only read here.
 */
#include "rewards/cards/CardDraw.h"

#include <algorithm>

#include "economy/calculators/ManagerCalculator.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/ManagersCollection.h"
#include "engine/core/Random.h"
#include "framework/values/RandomUtils.h"
#include "rewards/CurrentCompany.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/kinds/CurrencyRewards.h"

namespace {

// The most that a slot is sure to get of its rarity's cards; the rest is dealt one by one.
constexpr float MaxBaseShare = 0.2f;

int CardsOwned(const ManagerConfig& manager) {
    return CurrentCompany::Get().PlayerCollectibles().GetNumCards(manager.ID());
}

// Fewer cards mean more weight, and level 0 doubles it. With 10, 5 and 0 cards owned the weights
// are 1, 2 and 10, or 20 for the last one at level 0. Counting at least one card avoids a division
// by zero.
int WeightedIndex(const ManagerConfigList& managers) {
    int most = 0;
    for (const auto& manager : managers) most = std::max(most, CardsOwned(*manager));
    const auto weight = [most](const auto& manager) {
        const float scarcity = static_cast<float>(most) / static_cast<float>(std::max(1, CardsOwned(*manager)));
        return manager->Level == 0 ? 2 * scarcity : scarcity;
    };
    return RandomUtils::RandomIndexFromWeights(managers, weight).second;
}

}  // namespace

int CardDraw::ConvertManagerCardRarityToResearchPoints(ManagerRarity rarity) {
    switch (rarity) {
        case ManagerRarity::Common: return 2;
        case ManagerRarity::Rare: return 20;
        case ManagerRarity::Epic: return 200;
        case ManagerRarity::Legendary: return 2000;
        default: return 0;
    }
}

ManagerConfigList CardDraw::AvailableManagers(ManagerRarity rarity) {
    return AvailableManagers(rarity, CurrentCompany::Get().PrestigeLevel());
}

ManagerConfigList CardDraw::AvailableManagers(ManagerRarity rarity, int rank) {
    return CurrentCompany::Get().GetManagerConfigs(
        [rarity, rank](const ManagerConfig& manager) { return manager.Rarity == rarity && manager.Rank <= rank; });
}

ManagerConfigList CardDraw::RandomManagers(ManagerRarity rarity, int count) {
    ManagerConfigList managers = AvailableManagers(rarity);
    Random::Shuffle(managers);
    // The clamp makes a negative count an empty list and lets the resize only shrink, since
    // growing would append null managers.
    managers.resize(std::clamp(count, 0, static_cast<int>(managers.size())));
    return managers;
}

int CardDraw::CardsStillNeeded(const ManagerConfig& manager) {
    const ManagerCalculator& calculator = AssemblyCompanySettings::Of(manager.Company()).GetManagerCalculator();
    const auto cardsToReach = [&](int level) { return calculator.GetTotalCards(manager.ID(), level, manager.Rarity); };
    // If the top level takes 1000 cards in total, the current level 300, and 100 are in hand, 600
    // are still needed. A manager with more than enough gets 0, not a negative number.
    return std::max(0, cardsToReach(calculator.GetMaximumLevel()) - cardsToReach(manager.Level) - CardsOwned(manager));
}

// Needs a list that is not empty. Guaranteed managers are matched by address, in their given
// order, and those of another rarity are simply not found. Erasing the choice keeps one Deal()
// from picking the same manager twice.
std::shared_ptr<ManagerConfig> CardDraw::TakeOne(ManagerConfigList& available) const {
    auto taken = available.end();
    for (const ManagerConfig* guaranteed : _guaranteed) {
        taken = std::ranges::find_if(available, [&](const auto& manager) { return manager.get() == guaranteed; });
        if (taken != available.end()) break;
    }
    if (taken == available.end()) taken = available.begin() + WeightedIndex(available);
    auto manager = *taken;
    available.erase(taken);
    return manager;
}

void CardDraw::Deal(ManagerRarity rarity, int cards, int slots) {
    if (slots < 1) return;
    ManagerConfigList available = AvailableManagers(rarity);
    const int filled = std::min(slots, static_cast<int>(available.size()));
    // With 100 cards and 4 managers for 4 slots, the share is 0.2 rather than 0.25: each slot
    // starts with 20 cards and the other 20 are dealt singly.
    const float share = filled == slots ? std::min(1 / static_cast<float>(slots), MaxBaseShare) : MaxBaseShare;

    std::vector<int> cardsPerSlot(slots, std::max(1, static_cast<int>(share * static_cast<float>(cards))));
    // The last of several slots keeps to its base share.
    for (int left = cards - slots * cardsPerSlot.front(); left > 0; --left) ++cardsPerSlot[Random::Range(0, slots - 1)];

    for (int slot = 0; slot < slots; ++slot) {
        if (slot < filled) {
            _picks.push_back({TakeOne(available), cardsPerSlot[slot]});
        } else {
            // A slot without a manager pays for its cards at once: 3 Epic cards add 600 points.
            _research += ConvertManagerCardRarityToResearchPoints(rarity) * cardsPerSlot[slot];
        }
    }
}

RewardList CardDraw::ToRewards() const {
    RewardList rewards;
    // Counting on a copy lets this be called again without adding the surplus twice.
    int research = _research;
    for (const auto& [manager, cards] : _picks) {
        const int useful = std::min(cards, CardsStillNeeded(*manager));
        // If 10 Rare cards go to a manager who needs 4, the reward holds 4 cards and the other 6
        // add 120 points.
        research += ConvertManagerCardRarityToResearchPoints(manager->Rarity) * (cards - useful);
        rewards.push_back(ManagerReward::CreateReward(manager->ID(), useful));
    }
    if (research > 0) rewards.push_back(ResearchReward::CreateReward(research));
    return rewards;
}
