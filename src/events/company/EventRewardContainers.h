#pragma once

#include <compare>
#include <string>

#include "engine/core/reflection/Enum.h"
#include "rewards/RewardData.h"

struct PlayerHighscorePositionArgs;

// What an event pays for having reached a rank in it.
class MilestoneRewardContainer {
    REFLECTED_RECORD(MilestoneRewardContainer);

    const RewardData& GetRewardData() const { return _rewardData; }
    Reward& GetReward() const;
    const std::string& RewardTitleLocKey() const { return _rewardTitleLocKey; }
    int RequiredRank() const { return _requiredRank; }
    bool CanClaim(int rankAchieved) const { return _requiredRank <= rankAchieved; }
    void Claim() const;

private:
    std::string _rewardTitleLocKey;
    int _requiredRank = 0;
    RewardData _rewardData;
};

enum class BracketsType { ExactPlace, Percentage };
DESCRIBE_ENUM(BracketsType, ExactPlace, Percentage);

// What an event pays for a standing within one bracket of its leaderboard.
class LeaderboardRewardContainer {
    REFLECTED_RECORD(LeaderboardRewardContainer);

    const RewardData& GetRewardData() const { return _rewardData; }
    Reward& GetReward() const;
    bool IsPercentageBracket() const { return _usedBracketsType == BracketsType::Percentage; }
    bool IsExactPlace() const { return _usedBracketsType == BracketsType::ExactPlace; }
    // "10%" or "TOP 3"; and the same as a phrase.
    std::string Position() const;
    std::string Title() const;

    bool IsReachedBy(const PlayerHighscorePositionArgs& standing) const;
    // The better bracket is the greater: the narrower one, and any percentage before any place.
    std::partial_ordering operator<=>(const LeaderboardRewardContainer& other) const;
    void Claim() const;

private:
    BracketsType _usedBracketsType = BracketsType::ExactPlace;
    float _percentage = 0;
    int _exactPlace = 0;
    RewardData _rewardData;
};
