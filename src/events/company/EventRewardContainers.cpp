/*
 * Pays event prizes, and decides which leaderboard bracket a standing reaches and which of two
 * brackets is better. Both kinds of container get their reward through RewardOf and pay it through
 * Pay, so a missing reward and a repeated payment are handled alike.
 */
#include "events/company/EventRewardContainers.h"

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "platform/Leaderboard.h"
#include "rewards/Reward.h"
#include "ui/localization/Localize.h"

namespace {

Reward& RewardOf(const RewardData& data) {
    // Callers get a reference and need no null check of their own.
    if (data.IsRewardNull()) throw DataError("An event's prize has no reward");
    return *data.GetReward();
}

void Pay(Reward& reward, ChestAnimationData animation) {
    // The same object pays again when its event comes round.
    reward.ResetState();
    // If this throws, the reset below is skipped; the one above then makes up for it at the next
    // payment.
    reward.ClaimReward(ClaimRewardVisualsData(std::move(animation)), GainType::Earned);
    reward.ResetState();
}

}  // namespace

DESCRIBE(MilestoneRewardContainer) {
    type.Field("_rewardTitleLocKey", &MilestoneRewardContainer::_rewardTitleLocKey)
        .Field("_requiredRank", &MilestoneRewardContainer::_requiredRank)
        .Field("_rewardData", &MilestoneRewardContainer::_rewardData);
}

Reward& MilestoneRewardContainer::GetReward() const { return RewardOf(_rewardData); }

void MilestoneRewardContainer::Claim() const {
    ChestAnimationData animation("milestone_reward");
    // A reward that is no IRewardWithContent is paid with the animation's default box and rarity.
    if (const auto* chest = dynamic_cast<const IRewardWithContent*>(&GetReward())) {
        animation.BoxId = chest->RewardBoxTypeId();
        animation.Rarity = chest->Rarity();
    }
    Pay(GetReward(), std::move(animation));
}

DESCRIBE(LeaderboardRewardContainer) {
    type.Field("_usedBracketsType", &LeaderboardRewardContainer::_usedBracketsType)
        .Field("_percentage", &LeaderboardRewardContainer::_percentage)
        .Field("_exactPlace", &LeaderboardRewardContainer::_exactPlace)
        .Field("_rewardData", &LeaderboardRewardContainer::_rewardData);
}

Reward& LeaderboardRewardContainer::GetReward() const { return RewardOf(_rewardData); }

std::string LeaderboardRewardContainer::Position() const {
    return IsPercentageBracket() ? fmt::format("{}%", _percentage) : fmt::format("TOP {}", _exactPlace);
}

std::string LeaderboardRewardContainer::Title() const {
    return Localize::Text("event_leaderboard_top", {{"NUMBER", Strings::Format("{0:F0}", _percentage)}});
}

bool LeaderboardRewardContainer::IsReachedBy(const PlayerHighscorePositionArgs& standing) const {
    // Lower numbers are better and the limit itself counts: a 10% bracket takes a player at 10 but
    // not at 10.5, and TOP 3 takes places 1 to 3.
    return IsPercentageBracket() ? _percentage >= standing.playerPercentage : _exactPlace >= standing.playerPosition;
}

std::partial_ordering LeaderboardRewardContainer::operator<=>(const LeaderboardRewardContainer& other) const {
    // False orders before true, which puts percentage brackets above place brackets whatever their
    // numbers.
    if (_usedBracketsType != other._usedBracketsType) return IsPercentageBracket() <=> other.IsPercentageBracket();
    // The operands are swapped so that the smaller number is the greater bracket: 5% against 10%
    // compares 10 with 5. Comparing floats yields a partial ordering, hence the return type.
    if (IsPercentageBracket()) return other._percentage <=> _percentage;
    return other._exactPlace <=> _exactPlace;
}

void LeaderboardRewardContainer::Claim() const { Pay(GetReward(), ChestAnimationData("leaderboard_reward")); }
