/*
 * Declares an objective that is met once enough units of a site category have been produced.
 * Progress is the current total less the total at the start, so resetting only moves the start up
 * to now. It does not listen for changes, and completion is noticed only when CheckForCompletion
 * is called.
 */
#pragma once

#include <vector>

#include "economy/line/ProductionTypeEnum.h"
#include "rewards/objectives/Objective.h"

// Produce so many units on the lines of one category of site.
class BuildProductionCategoryObjective : public Objective {
    REFLECTED(BuildProductionCategoryObjective);

    void LoadRemoteConfig(const std::string& company, const MissionDto& dto) override;
    bool ValidateObjective() const override { return TargetValue > 0; }
    ObjectiveTypeEnum ObjectiveType() const override { return ObjectiveTypeEnum::BuildAssemblyGroupCollection; }
    // Asks for completion first, so a finished objective does not sum the statistics again.
    bool CheckForCompletion() override { return IsCompleted() || CompleteIf(Produced() >= TargetValue); }
    void ResetObjective() override { _initValue = CategoryValue(); }
    std::string SerializeAdditionalData() const override;
    void DeserializeAdditionalData(const std::string& jsonData) override;

    std::string ProgressToDisplay() const override;
    float Progress() const override;
    std::optional<MissionIcon> GetMissionIcon() const override;
    std::unique_ptr<IGoTo> GoTo() const override;

    ProductionTypeCategoryEnum ProductionCategory() const { return _productionCategory; }
    void SetProductionCategory(ProductionTypeCategoryEnum category);

    int TargetValue = 0;

private:
    void InitializeInternal() override;
    std::string BuildLabel(Wording wording) const override;
    std::string CategoryName() const;
    const std::vector<std::string>& CategoryProductionTypes() const;
    // All units ever produced; and those since the objective started.
    std::int64_t CategoryValue() const;
    std::int64_t Produced() const { return CategoryValue() - _initValue; }

    ProductionTypeCategoryEnum _productionCategory = ProductionTypeCategoryEnum::Category0;
    std::int64_t _initValue = 0;
    // Tells a restored starting total of 0 from one that was never set.
    bool _initValueDeserialized = false;
    // Filled on first use by a const method, hence mutable; empty means not yet gathered.
    mutable std::optional<std::vector<std::string>> _categoryProductionTypes;
};
