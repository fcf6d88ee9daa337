/*
 * Counts the units produced by all products of a site category since the objective started.
 * Nothing is counted as it happens: the total is summed from the player's statistics on demand,
 * and the total at the start is taken off. That starting total is therefore the only progress that
 * is saved. The products of the category are gathered once and then kept, while the icon and name
 * come from the matching site of the company being played.
 */
#include "rewards/objectives/kinds/BuildProductionCategoryObjective.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "config/IconsSettings.h"
#include "config/RemoteConfigVehicleTypesOverrideSettings.h"
#include "config/dto/MissionDto.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/stats/PlayerStats.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "rewards/objectives/ObjectiveTargets.h"
#include "save/SavedJson.h"
#include "ui/localization/Localize.h"
#include "ui/messages/GoTo.h"

namespace {

// In the company being played; null when it has none such.
const AssemblySite* SiteOf(ProductionTypeCategoryEnum category) {
    if (const AssemblyCompany* company = ObjectiveTargets::Company()) {
        // Needs an exact match, whereas CategoryProductionTypes accepts any shared bit.
        for (const auto& site : company->AssemblySites())
            if (site->ProductionTypeCategory == category) return site.get();
    }
    return nullptr;
}

}  // namespace

DESCRIBE(BuildProductionCategoryObjective) {
    type.Base<Objective>()
        .Field("_productionCategory", &BuildProductionCategoryObjective::_productionCategory)
        .Field("TargetValue", &BuildProductionCategoryObjective::TargetValue);
}

void BuildProductionCategoryObjective::LoadRemoteConfig(const std::string& company, const MissionDto& dto) {
    Objective::LoadRemoteConfig(company, dto);
    // The balance names a category in its own terms, and each company maps it to one of its sites'
    // categories. A miss is logged and the target is still read.
    const auto& mapping = AssemblyCompanySettings::Of(company).RemoteConfigVehicleTypesOverride;
    if (!mapping->TryGetValue(dto.ProductionCategory, _productionCategory)) {
        BridgeLog::LogError(
            "Error while loading objective production category key " + Enum::Name(dto.ProductionCategory),
            LogMessageType::FILELOADING);
    }
    TargetValue = ObjectiveTargets::WholeTarget(dto.TargetValue);
}

void BuildProductionCategoryObjective::SetProductionCategory(ProductionTypeCategoryEnum category) {
    _productionCategory = category;
    // The gathered products belong to the old category and would go on being counted if they were
    // kept.
    _categoryProductionTypes.reset();
}

void BuildProductionCategoryObjective::InitializeInternal() {
    // A starting total that was restored is kept, even if it is 0, or the units made before the
    // restart would be lost. For a fresh objective with 300 units in the statistics it becomes
    // 300, so at 340 the progress is 40.
    if (!_initValueDeserialized && _initValue == 0) _initValue = CategoryValue();
}

const std::vector<std::string>& BuildProductionCategoryObjective::CategoryProductionTypes() const {
    if (_categoryProductionTypes) return *_categoryProductionTypes;
    // A set, because several lines, sites or companies may make one product, and its statistic
    // must be added only once.
    std::set<std::string> products;
    for (const auto& company : GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetAllCompanies()) {
        for (const auto& site : company->AssemblySites()) {
            // Categories are compared as bits, so a site counts as soon as it shares one with the
            // objective.
            if ((site->ProductionTypeCategory & _productionCategory) == ProductionTypeCategoryEnum::None) continue;
            for (const AssemblyLine* line : site->SortedAssemblyLines())
                products.insert(line->ProductionTypeUniqueIdStr());
        }
    }
    return _categoryProductionTypes.emplace(products.begin(), products.end());
}

std::int64_t BuildProductionCategoryObjective::CategoryValue() const {
    const auto stats = GameSettings::GetSetting<PlayerStats>();
    // Summed in 64 bits, as the totals of many products together may exceed an int.
    std::int64_t units = 0;
    for (const std::string& product : CategoryProductionTypes())
        units += stats->GetIntValue(CollectedValueType::ProduceVehicles, CollectedContainerType::Total, product);
    return units;
}

std::string BuildProductionCategoryObjective::SerializeAdditionalData() const {
    // Until it is initialized the objective has no real starting total, so nothing is written.
    return Initialized() ? SavedJson::Write(_initValue) : std::string();
}

void BuildProductionCategoryObjective::DeserializeAdditionalData(const std::string& jsonData) {
    SavedJson::ReadIfAny(jsonData, _initValue);
    // Marks the total as restored, so that InitializeInternal leaves it alone.
    _initValueDeserialized = true;
    // The statistics may have been reset since.
    _initValue = std::clamp<std::int64_t>(_initValue, 0, std::max<std::int64_t>(CategoryValue(), 0));
}

std::string BuildProductionCategoryObjective::ProgressToDisplay() const {
    return fmt::format("{} / {}", Produced(), TargetValue);
}

float BuildProductionCategoryObjective::Progress() const {
    return Fraction(static_cast<double>(Produced()), TargetValue);
}

std::optional<MissionIcon> BuildProductionCategoryObjective::GetMissionIcon() const {
    const AssemblySite* site = SiteOf(_productionCategory);
    // No site of this category in the company being played means no icon.
    if (!site) return std::nullopt;
    return MissionIcon{ObjectiveTargets::Icons().GetFactoryMissionIcon(site->ProductionCategoryView)};
}

std::unique_ptr<IGoTo> BuildProductionCategoryObjective::GoTo() const {
    return std::make_unique<GoToAssemblySite>(_productionCategory);
}

std::string BuildProductionCategoryObjective::BuildLabel(Wording wording) const {
    return Localize::Text(TextKey("objective_productionCategory", wording),
                          {{"ELEMENTX", CategoryName()}, {"TARGET", std::to_string(TargetValue)}});
}

std::string BuildProductionCategoryObjective::CategoryName() const {
    // The site's own name is preferred. Without such a site the category's name is looked up as a
    // text key, and without a company the name is empty.
    if (const AssemblySite* site = SiteOf(_productionCategory)) return site->ManageableID().GetLocalizedDesc();
    return ObjectiveTargets::Company() ? Localize::Text(Enum::Name(_productionCategory)) : std::string();
}
