#pragma once

#include "rewards/objectives/Objective.h"

// Reach a rank in the event. From the main company that is read out of the event's save.
class ReachEventCompanyLevelObjective : public Objective, public IEventCompanyObjective {
    REFLECTED(ReachEventCompanyLevelObjective);

    void LoadRemoteConfig(const std::string& company, const MissionDto& dto) override;
    ObjectiveTypeEnum ObjectiveType() const override { return ObjectiveTypeEnum::ReachEventCompanyLevel; }
    bool CheckForCompletion() override;
    std::unique_ptr<IGoTo> GoTo() const override;
    bool IsEventCompanyObjective() const override { return true; }

    std::string ProgressToDisplay() const override;
    float Progress() const override;
    std::optional<MissionIcon> GetMissionIcon() const override;

    int LevelToReach = 2;

private:
    std::string BuildLabel(Wording wording) const override;
    // Nothing while no event has been played.
    std::optional<int> EventRank() const;

    mutable bool _shouldRefreshCachedSave = true;
    mutable std::optional<int> _savedEventRank;
};
