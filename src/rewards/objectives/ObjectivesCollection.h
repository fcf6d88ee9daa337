#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rewards/objectives/ObjectiveData.h"

class Reward;
class RewardData;
struct RemoteConfigDto;

// The objectives of a rank are shown one group at a time.
struct ObjectivesGroup {
    REFLECTED_RECORD(ObjectivesGroup);

    std::string GroupId = "default";
    int NumberOfSimultaneouslyShownObjectives = 1;
};

// One rank: its objectives, how many of them must be claimed, and the chest for leaving it.
class ObjectivesRankCollection : public Object {
    REFLECTED(ObjectivesRankCollection);

    int RankLevel() const { return RankIndex + 1; }
    bool Contains(const std::string& objectiveId) const;
    // Null when there is none.
    std::shared_ptr<Reward> RankUpReward() const;

    int RankIndex = -1;
    int RankUpMinimumCount = 1;
    // In the order they are shown.
    std::vector<ObjectivesGroup> Groups{ObjectivesGroup()};
    std::shared_ptr<RewardData> rankUpRewardCollectible;
    ObjectiveList RankObjectives;
};

// A company's objectives, rank by rank. Content gives the ranks and their groups; the balance fills them.
class ObjectivesCollection : public Object {
    REFLECTED(ObjectivesCollection);

    using Rank = std::shared_ptr<ObjectivesRankCollection>;

    // Null for a statistic that cannot be counted. Throws for an unknown type of mission.
    static std::shared_ptr<Objective> ParseMission(const std::string& companyName, const MissionDto& dto);
    void LoadRemoteConfig(const std::string& companyName, const RemoteConfigDto& dto);

    const std::vector<Rank>& RankObjectives() const { return _rankObjectives; }
    int MaxRankWithObjectives() const { return _maxRankWithValidObjectivesIdx + 1; }
    // These give null beyond the ranks.
    Rank GetRankObjectives(int rankIndex) const;
    // A copy of that rank which also holds the objectives of all earlier ones, as events demand.
    Rank GetCumulativeRankObjectives(int rankIndex) const;
    std::shared_ptr<Reward> GetRankUpReward(int rankIndex) const;

private:
    void NumberRanks();

    std::vector<Rank> _rankObjectives;
    int _maxRankWithValidObjectivesIdx = 0;
};
