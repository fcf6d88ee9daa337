/*
 * Declares an objective driven by upgrade notices: the overload that takes a level does the work,
 * while the one without arguments only reports the result.
 */
#pragma once

#include "rewards/objectives/Objective.h"

// Bring a line, a train or the cranes to a level.
class UpgradeAssemblyElementObjective : public Objective, public IObjectiveWithAssemblyData {
    REFLECTED(UpgradeAssemblyElementObjective);

    void LoadRemoteConfig(const std::string& company, const MissionDto& dto) override;
    // InitializeInternal takes a reference to the element with this id, so it relies on the id
    // existing.
    bool ValidateObjective() const override { return _targetId.AssemblyIdExists(); }
    ObjectiveTypeEnum ObjectiveType() const override { return ObjectiveTypeEnum::UpgradeAssemblyElement; }
    // Upgrades announce themselves, so there is nothing to poll.
    bool CheckForCompletion() override { return IsCompleted(); }
    // Takes the new level from the subscription, or the present one at the start.
    void CheckForCompletion(int level);

    std::string ProgressToDisplay() const override;
    float Progress() const override;
    std::optional<MissionIcon> GetMissionIcon() const override;

    AssemblyElementId TargetId() const override { return _targetId; }
    std::string ProductionTypeString() const override;
    int TargetLevel() const { return _targetLevel; }

private:
    void InitializeInternal() override;
    std::string BuildLabel(Wording wording) const override;
    std::string ElementName() const;

    AssemblyElementId _targetId;
    int _targetLevel = 1;
    // Not among the described fields; it is filled again from the element in InitializeInternal
    // and shows 0 until then.
    int _currentLevel = 0;
};
