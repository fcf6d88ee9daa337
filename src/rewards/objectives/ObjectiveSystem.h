#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/async/Task.h"
#include "engine/core/rx/ReactiveCollection.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "framework/systems/GameSystem.h"
#include "rewards/objectives/Objective.h"

class ObjectivesRankCollection;
struct ObjectivesGroup;

// Runs the objectives of the rank being played: restores and saves them, keeps a few on show, and counts the claimed
// ones towards the rank-up.
class ObjectiveSystem : public GameSystem {
    REFLECTED(ObjectiveSystem);

    // The member of the save that holds the rank of the last skip.
    static constexpr const char* LastRewardSkipRankKey = "__skip_rank__";

    void AwakeSystem() override;
    void RemoveSystem() override;

    // Null is a rank without objectives.
    void SetObjectivesForPrestige(std::shared_ptr<ObjectivesRankCollection> prestigeObjectives);
    const std::shared_ptr<ObjectivesRankCollection>& CurrentRankCollection() const { return _currentRankCollection; }
    // Tops up the objectives on show.
    void FillCurrentObjectives();

    // The rank-up gate.
    int ClaimedCount() const;
    bool IsRankUpReached() const { return ClaimedCount() >= RankUpMinimumObjectiveCount.Value(); }
    float ClaimedObjectivesPercentage() const;
    // At a rank-up: pays what was left unclaimed, without show or events, and retires the claimed objectives.
    void CloseRank();

    // One skip per rank.
    bool CanSkipObjective() const;
    void SkipObjective(const ObjectivePtr& objective);
    void CompleteAllCurrentObjectives();

    Task<> Save(bool isEvent, int newRewardSkipRank = -1);
    void ClearData(bool isEvent);

    // In the balance's order; and those on show, all of one group.
    ReactiveCollection<ObjectivePtr> AllPrestigeObjectives;
    ReactiveCollection<ObjectivePtr> CurrentPrestigeObjectives;
    ReactiveProperty<int> RankUpMinimumObjectiveCount{1};

private:
    void DropObjectives();
    const ObjectivesGroup* GroupToShow() const;
    void ForEachShown(const std::function<void(Objective&)>& action);
    void CheckShownObjectives();
    void OnCompleted(const Objective::CompleteGameEvent& event);
    void OnClaimed(const ObjectiveRewardClaimedGameEvent& event);

    std::shared_ptr<ObjectivesRankCollection> _currentRankCollection;
    bool _isEventRank = false;
    // As the save has it, or is about to.
    std::string _skipRank;
    DisposableGroup _disposables;
};
