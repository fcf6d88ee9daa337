/*
 * Declares an objective to unlock a line that makes a given product. It is driven by the lines'
 * events, so it keeps no count and its progress is either 0 or 1.
 */
#pragma once

#include "rewards/objectives/Objective.h"

enum class ProductionTypeEnum;

// Unlock a line of one product.
class BuildProductionTypeAssemblyObjective : public Objective, public IObjectiveWithAssemblyData {
    REFLECTED(BuildProductionTypeAssemblyObjective);

    void LoadRemoteConfig(const std::string& company, const MissionDto& dto) override;
    ObjectiveTypeEnum ObjectiveType() const override { return ObjectiveTypeEnum::BuildAssemblyElement; }
    // Lines announce their unlocking, so there is nothing to poll.
    bool CheckForCompletion() override { return IsCompleted(); }

    std::string ProgressToDisplay() const override;
    float Progress() const override { return IsCompleted() ? 1 : 0; }
    std::optional<MissionIcon> GetMissionIcon() const override;

    // The target is a product and not one element, so there is no id to give; ProductionTypeString
    // names the target instead.
    AssemblyElementId TargetId() const override { return AssemblyElementId::EmptyId(); }
    std::string ProductionTypeString() const override;
    ProductionTypeEnum ProductionType() const { return _productionType; }

private:
    void InitializeInternal() override;
    std::string BuildLabel(Wording wording) const override;
    std::string FactoryName() const;

    // Starts as the enum's zero value until the balance or content sets it.
    ProductionTypeEnum _productionType{};
};
