/*
 * Translates a mission's configured numbers and names into ids, products and targets, and finds
 * the live objects, names and icons that belong to them. Lookups of live objects start from
 * Company, which is null while no company is loaded. Element, Line and the functions built on them
 * throw when the target is missing, whereas LinesOf and IsAnySubscriptionActive answer with an
 * empty list or false.
 */
#include "rewards/objectives/ObjectiveTargets.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "config/IconsSettings.h"
#include "config/RemoteConfigVehicleTypesOverrideSettings.h"
#include "config/dto/MissionDto.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "store/StoreItemSettings.h"
#include "ui/localization/Localize.h"
#include "world/biome/ProductionTypeVisualSettings.h"

namespace ObjectiveTargets {

namespace {

// Looks in the loaded company by factory index and does not compare the company named in the id,
// so callers must pass ids of the company being played.
AssemblySite& Site(const AssemblyElementId& id) {
    const AssemblyCompany* company = Company();
    if (!company) throw std::out_of_range("No company is loaded to hold " + id.ToString());
    return *company->GetAssemblySite(id.factoryIndex, true);
}

}  // namespace

// Configured numbers count from 1 and indices from 0. Number 3 becomes 2, while 0 and negative
// numbers become -1, meaning no particular factory or line.
AssemblyElementId ElementOf(const std::string& company, const MissionDto& dto, ManagerScope scope) {
    const auto indexOf = [](int number) { return std::max(number, 0) - 1; };
    return {company, scope, indexOf(dto.FactoryNumber), dto.ElementType, indexOf(dto.LineNumber)};
}

ProductionTypeEnum ProductOf(const std::string& company, const MissionDto& dto, std::string_view failure) {
    ProductionTypeEnum product{};
    // A type without an entry is logged with the caller's text, and loading goes on.
    if (!AssemblyCompanySettings::Of(company).RemoteConfigVehicleTypesOverride->TryGetValue(dto.ProductionType,
                                                                                            product))
        BridgeLog::LogError(fmt::format("{} {}", failure, Enum::Name(dto.ProductionType)), LogMessageType::FILELOADING);
    return product;
}

// Drops the fraction and limits the range: 2.9 gives 2, -3 gives 0 and 5000000000 gives
// 2147483647. The limit comes before the cast because converting a double too large for int is
// undefined. NaN fails the comparison and gives 0.
int WholeTarget(double target) {
    return target > 0 ? static_cast<int>(std::min<double>(target, std::numeric_limits<int>::max())) : 0;
}

AssemblyCompany* Company() {
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    return sites ? sites->CurrentAssemblyCompany().Get() : nullptr;
}

bool IsAnySubscriptionActive() {
    const AssemblyCompany* company = Company();
    const StoreItemSettings* store = company ? company->Settings()->StoreItemsSettings.Get() : nullptr;
    return store && store->IsAnySubscriptionActive();
}

AssemblyElement& Element(const AssemblyElementId& id) {
    AssemblyElement* element = Site(id).GetManagable(id.assemblyType, id.lineIndex);
    if (!element) throw std::out_of_range("There is no " + id.ToString());
    return *element;
}

// Throws std::bad_cast if the element exists but is not a line.
AssemblyLine& Line(const AssemblyElementId& id) { return dynamic_cast<AssemblyLine&>(Element(id)); }

// Searches the sites of the loaded company. The pointers are borrowed from the sites, so they must
// not be deleted or kept beyond the company.
std::vector<AssemblyLine*> LinesOf(ProductionTypeEnum product) {
    std::vector<AssemblyLine*> lines;
    if (const AssemblyCompany* company = Company()) {
        for (const auto& site : company->AssemblySites())
            for (AssemblyLine* line : site->SortedAssemblyLines())
                if (line->ProductionTypeUniqueId == product) lines.push_back(line);
    }
    return lines;
}

// Anything but a line gives an empty string without a lookup; a line must exist, or Line throws.
std::string ProductionTypeString(const AssemblyElementId& id) {
    return id.IsAssemblyLineType() ? Line(id).ProductionTypeUniqueIdStr() : std::string();
}

std::string ProductName(ProductionTypeEnum product) {
    return Localize::Text(GameSettings::GetSetting<ProductionTypeVisualSettings>()->GetLocalizationKey(product));
}

// Uses the company's template, so it need not be the one loaded. Index 2 gives the key
// "factory_2", and for an event company called "x" it gives "factory_2_x".
std::string FactoryName(const std::string& company, int factoryIndex) {
    const AssemblyCompany* owner = GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetCompanyTemplate(company);
    return Localize::Text(fmt::format("factory_{}{}", factoryIndex, owner && owner->IsEvent() ? "_" + company : ""));
}

// Falls back to the main company's icons while none is loaded.
const IconsSettings& Icons() {
    const AssemblyCompany* company = Company();
    return *AssemblyCompanySettings::Of(company ? company->Name() : AssemblyCompanyConfigs::MainCompanyName).Icons;
}

Sprite ProductIcon(ProductionTypeEnum product) {
    return GameSettings::GetSetting<ProductionTypeVisualSettings>()->GetProductionTypeIcon(product);
}

Sprite ElementIcon(const AssemblyElementId& id) {
    // Scopes are tested from widest to narrowest, since Site needs a real factory index and Line a
    // real line index.
    if (!id.IsFactoryScope()) return Icons().GetWorldMissionIcon();
    if (!id.IsAssemblyScope()) return Icons().GetProductionTypeCategoryMissionIcon(Site(id).ProductionCategoryView);
    switch (id.assemblyType) {
        case AssemblyType::Line: return ProductIcon(Line(id).ProductionTypeUniqueId);
        case AssemblyType::Train: return Icons().GetTrainMissionIcon();
        case AssemblyType::Crane: return Icons().GetCraneMissionIcon();
    }
    // Reached when the type is none of the three above.
    throw std::out_of_range("assemblyType");
}

}  // namespace ObjectiveTargets
