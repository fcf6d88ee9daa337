#pragma once

#include <optional>

#include "events/TimedEventInstance.h"
#include "events/season/MedalsBasedRewardContainer.h"
#include "rewards/objectives/ObjectiveData.h"

// How much of one kind of reward a season's premium side pays. The reward is the first of its kind.
struct TotalRewardsEntry {
    void IncreaseAmount(int more) { amount += more; }

    std::shared_ptr<Reward> reward;
    int amount = 0;
};

// One season: its dates, its ladder and the definitions of its missions.
class SeasonPassInstance : public TimedEventInstance {
public:
    SeasonPassInstance(int id, DateTime start, DateTime end, SeasonLadder rewards,
                       std::vector<ObjectiveData> objectives);

    const SeasonLadder& Rewards() const { return _rewards; }
    const std::vector<ObjectiveData>& Objectives() const { return _seasonPassObjectives; }

    // The tier being worked on, from 1; one past the ladder when all are reached.
    int GetCurrentTier(int medals) const;
    // 0 outside the ladder.
    int GetMedalsForTier(int tier) const;
    int CountAvailableRewards(int currentMedals, bool isPremiumPassActive) const;
    // In the order in which each kind first appears.
    const std::vector<TotalRewardsEntry>& TotalPremiumRewards() const;

    // What has been claimed. Reading a blank text resets it; reading a damaged one throws DataError.
    std::vector<SeasonPassScoreRewardData> RewardStates() const;
    std::string SerializeRewards() const;
    void DeserializeRewards(const std::string& text);
    void ResetRewards();

private:
    std::vector<ObjectiveData> _seasonPassObjectives;
    SeasonLadder _rewards;
    mutable std::optional<std::vector<TotalRewardsEntry>> _totalPremiumRewards;
};
