/*
 * Declares a mission objective that is completed from outside: the polling override only reports
 * whether it is already complete, while the overload that takes a manager and a level is there for
 * the promotions.
 */
#pragma once

#include "economy/managers/ManagerId.h"
#include "rewards/objectives/Objective.h"

// Bring one manager to a level.
class UpgradeAssemblyManagerObjective : public Objective {
    REFLECTED(UpgradeAssemblyManagerObjective);

    void LoadRemoteConfig(const std::string& company, const MissionDto& dto) override;
    // Validation fails when the target names an assembly id that does not exist.
    bool ValidateObjective() const override { return _targetId.ElementId.AssemblyIdExists(); }
    ObjectiveTypeEnum ObjectiveType() const override { return ObjectiveTypeEnum::UpgradeManager; }
    // Promotions announce themselves, so there is nothing to poll.
    bool CheckForCompletion() override { return IsCompleted(); }
    void CheckForCompletion(const ManagerId& managerId, int level);

    std::string ProgressToDisplay() const override;
    float Progress() const override;
    std::optional<MissionIcon> GetMissionIcon() const override;

    const ManagerId& TargetManager() const { return _targetId; }
    int TargetLevel() const { return _targetLevel; }

private:
    void InitializeInternal() override;
    std::string BuildLabel(Wording wording) const override;

    ManagerId _targetId;
    // Starts one above _currentLevel, so the two levels differ before any configuration is loaded.
    int _targetLevel = 1;
    int _currentLevel = 0;
};
