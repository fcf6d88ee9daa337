/*
 * Answers questions about one season's ladder: the tier reached, the rewards waiting, and what the
 * premium side pays in total. The tiers hold their own claim state, and this class walks them in
 * order, first tier first. Saving and loading rely on that order, since the states are written as
 * a plain list.
 */
#include "events/season/SeasonPassInstance.h"

#include <charconv>

#include "engine/core/Strings.h"
#include "rewards/Reward.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/cards/RandomCardsOfRarityReward.h"
#include "rewards/chests/BoxReward.h"
#include "save/SavedJson.h"

namespace {

// Chests count by kind, cards by rarity, and everything else by category.
bool SameKind(const Reward& entry, const Reward& reward) {
    // The category must match first; the checks below only narrow it for chests, cards and card
    // packs.
    if (entry.Category() != reward.Category()) return false;
    if (const auto* chest = dynamic_cast<const BoxReward*>(&reward)) {
        const auto* other = dynamic_cast<const BoxReward*>(&entry);
        return other && other->boxTypeId == chest->boxTypeId;
    }
    if (const auto* card = dynamic_cast<const ManagerReward*>(&reward)) {
        const auto* other = dynamic_cast<const ManagerReward*>(&entry);
        return other && other->Rarity() == card->Rarity();
    }
    if (const auto* pack = dynamic_cast<const RandomCardsOfRarityReward*>(&reward)) {
        const auto* other = dynamic_cast<const RandomCardsOfRarityReward*>(&entry);
        return other && other->ManagersRarity() == pack->ManagersRarity();
    }
    return true;
}

// A quantity that is no whole number, a time warp's "1h" say, counts as one.
int CountOf(const Reward& reward) {
    if (!reward.HasQuantity()) return 1;
    const std::string quantity = reward.Quantity();
    int amount = 0;
    const auto [end, error] = std::from_chars(quantity.data(), quantity.data() + quantity.size(), amount);
    // The whole text must be a number: "25" counts as 25, while "1h" stops at the h and counts as
    // 1. A number too large for an int also counts as 1.
    return error == std::errc() && end == quantity.data() + quantity.size() ? amount : 1;
}

}  // namespace

SeasonPassInstance::SeasonPassInstance(int id, DateTime start, DateTime end, SeasonLadder rewards,
                                       std::vector<ObjectiveData> objectives)
    : TimedEventInstance(id, start, end), _seasonPassObjectives(std::move(objectives)), _rewards(std::move(rewards)) {}

// Gives the tier being worked on, counted from 1. It stops at the first locked tier, so one
// unlocked beyond a gap does not count. With all of 10 tiers reached the result is 11, one past
// the ladder.
int SeasonPassInstance::GetCurrentTier(int medals) const {
    int reached = 0;
    for (const SeasonTierPtr& tier : _rewards) {
        if (!tier->WasUnlocked(medals)) break;
        ++reached;
    }
    return reached + 1;
}

int SeasonPassInstance::GetMedalsForTier(int tier) const {
    // GetCurrentTier can return a tier past the end, which gets 0 here instead of reading outside
    // the ladder.
    if (tier <= 0 || tier > static_cast<int>(_rewards.size())) return 0;
    return _rewards[static_cast<std::size_t>(tier - 1)]->RequiredScore();
}

int SeasonPassInstance::CountAvailableRewards(int currentMedals, bool isPremiumPassActive) const {
    int count = 0;
    for (const SeasonTierPtr& tier : _rewards) {
        // Goes on past a locked tier, unlike GetCurrentTier, because a later one may have been
        // opened with gold.
        if (!tier->WasUnlocked(currentMedals)) continue;
        count += tier->HasUnclaimedFreeReward();
        count += isPremiumPassActive && tier->HasUnclaimedPremiumReward();
    }
    return count;
}

const std::vector<TotalRewardsEntry>& SeasonPassInstance::TotalPremiumRewards() const {
    // Built on the first call and then reused. Claimed rewards are included, so claiming does not
    // make the totals stale.
    if (_totalPremiumRewards) return *_totalPremiumRewards;
    std::vector<TotalRewardsEntry>& totals = _totalPremiumRewards.emplace();
    for (const SeasonTierPtr& tier : _rewards) {
        const std::shared_ptr<Reward>& reward = tier->PremiumReward();
        if (!reward) continue;
        auto entry =
            std::ranges::find_if(totals, [&](const TotalRewardsEntry& one) { return SameKind(*one.reward, *reward); });
        // The first reward of a kind stands for all of them, and kinds keep the order in which the
        // ladder brings them.
        if (entry == totals.end()) entry = totals.insert(totals.end(), {.reward = reward});
        entry->IncreaseAmount(CountOf(*reward));
    }
    return totals;
}

std::vector<SeasonPassScoreRewardData> SeasonPassInstance::RewardStates() const {
    std::vector<SeasonPassScoreRewardData> states;
    for (const SeasonTierPtr& tier : _rewards) states.push_back(tier->Save());
    return states;
}

std::string SeasonPassInstance::SerializeRewards() const { return SavedJson::Write(RewardStates()); }

void SeasonPassInstance::DeserializeRewards(const std::string& text) {
    // The tiers are shared between seasons, so a season with nothing saved must wipe what another
    // one left in them.
    if (Strings::IsBlank(text)) return ResetRewards();
    // States are matched by position. With 10 saved states and 12 tiers, the last two tiers are
    // not touched; surplus states are ignored.
    std::vector<SeasonPassScoreRewardData> states;
    SavedJson::ReadIfAny(text, states);
    // A ladder that has grown since keeps the state of its new tiers.
    for (std::size_t i = 0; i < std::min(states.size(), _rewards.size()); ++i) _rewards[i]->Load(states[i]);
}

void SeasonPassInstance::ResetRewards() {
    for (const SeasonTierPtr& tier : _rewards) tier->ClearData();
}
