/*
 * Declares an objective whose completion follows a multiplier that can fall again, which is why it
 * overrides Skip, the reset and the additional data besides the usual check and display methods.
 */
#pragma once

#include "rewards/objectives/Objective.h"

// Have the company's booster at a multiplier. Until it is claimed or skipped, it lapses together with the booster.
class ReachProductionBoostObjective : public Objective {
    REFLECTED(ReachProductionBoostObjective);

    void LoadRemoteConfig(const std::string& company, const MissionDto& dto) override;
    ObjectiveTypeEnum ObjectiveType() const override { return ObjectiveTypeEnum::ReachProductionBoost; }
    bool CheckForCompletion() override;
    void Skip() override;
    // Lifts the freeze that Skip put on the result; unless the objective is settled, the next
    // check goes by the booster again.
    void ResetObjective() override { _skipped = false; }
    std::string SerializeAdditionalData() const override;
    void DeserializeAdditionalData(const std::string& jsonData) override;

    std::string ProgressToDisplay() const override;
    float Progress() const override;
    std::optional<MissionIcon> GetMissionIcon() const override;
    std::unique_ptr<IGoTo> GoTo() const override;

    int boostToReach = 2;

private:
    std::string BuildLabel(Wording wording) const override;
    int Multiplier() const;

    // While true, CheckForCompletion returns the stored completion without looking at the booster.
    bool _skipped = false;
};
