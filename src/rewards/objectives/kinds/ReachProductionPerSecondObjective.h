/*
 * Declares an objective that is polled: each check asks for the present rate until the target has
 * been met once.
 */
#pragma once

#include "rewards/objectives/Objective.h"

// A scoped enum declared this way has int as its underlying type, so it can be held by value here
// without its list of values; the definition must keep that type.
enum class ProductionTypeEnum;

// Make so many units of one product a second.
class ReachProductionPerSecondObjective : public Objective, public IObjectiveWithAssemblyData {
    REFLECTED(ReachProductionPerSecondObjective);

    void LoadRemoteConfig(const std::string& company, const MissionDto& dto) override;
    // A target of 0 would be met by a company that produces nothing.
    bool ValidateObjective() const override { return TargetValue > 0; }
    ObjectiveTypeEnum ObjectiveType() const override { return ObjectiveTypeEnum::ReachProduction; }
    // Completion is kept once reached, even if the rate drops afterwards.
    bool CheckForCompletion() override { return IsCompleted() || CompleteIf(Rate() >= TargetValue); }

    std::string ProgressToDisplay() const override;
    float Progress() const override;
    std::optional<MissionIcon> GetMissionIcon() const override;

    AssemblyElementId TargetId() const override { return AssemblyElementId::EmptyId(); }
    std::string ProductionTypeString() const override;
    ProductionTypeEnum InternalKey() const { return _internalKey; }

    float TargetValue = 0;

private:
    std::string BuildLabel(Wording wording) const override;
    float Rate() const;

    ProductionTypeEnum _internalKey{};
};
