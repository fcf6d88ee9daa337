// Every text that names an element or a manager, whichever class offers it.

#include "economy/managers/ManagerLocaleExtensions.h"

#include <fmt/format.h>

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "framework/settings/GameSettings.h"
#include "ui/localization/Localize.h"

namespace {

// A mask of the bonus kinds whose short text is the plain bonus name. GetDetailedDescriptionShort
// tests a manager's kind against it.
constexpr ManagerBonusType ChestBonuses = ManagerBonusType::BonusCardWood | ManagerBonusType::BonusCardStone |
                                          ManagerBonusType::BonusCardIron | ManagerBonusType::BonusResearchWood |
                                          ManagerBonusType::BonusResearchStone | ManagerBonusType::BonusResearchIron;

// Picks the key from the widest scope to the narrowest. Whatever lies outside a factory shares the
// key "company", a line is named after what it produces, and the rest is built from the factory's
// number. The cranes of factory 2 give "factory_2_crane", with "_" and the company's name added in
// an event company.
std::string NameKeyOf(const AssemblyElementId& id) {
    if (!id.IsFactoryScope()) return "company";
    const AssemblyCompany* company = GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetCompanyTemplate(id.company);
    // Must come before the lookups below, which follow the site and line indices without checking
    // them.
    if (!company || !company->HasId(id)) throw std::out_of_range("There is no " + id.ToString());
    if (id.IsAssemblyLineType())
        return "production_type_" +
               company->GetAssemblySite(id.factoryIndex)->GetAssemblyLine(id.lineIndex)->ProductionTypeUniqueIdStr();

    // Lines have returned by now, so an element that is not a train counts as a crane.
    const char* transport = !id.IsAssemblyScope() ? "" : id.assemblyType == AssemblyType::Train ? "_train" : "_crane";
    return fmt::format("factory_{}{}{}", id.factoryIndex, transport, company->IsEvent() ? "_" + id.company : "");
}

}  // namespace

std::string AssemblyElementId::GetLocalizedDesc() const { return Localize::Text(NameKeyOf(*this)); }

std::string ManagerId::GetLocalizedScope() const { return ElementId.GetLocalizedDesc(); }

std::string ManagerId::GetLocalizedDesc() const {
    const bool ofElement = ElementId.IsAssemblyScope();
    // A line's manager, or the capacity manager of a train or crane, is known by the element's
    // name alone. Others get their bonus appended.
    if (ElementId.IsAssemblyLineType() || (ofElement && BonusType == ManagerBonusType::Capacity))
        return GetLocalizedScope();
    return GetLocalizedScope() + (ofElement ? ": " : " : ") +
           Localize::Text(ManagerLocaleExtensions::GetLocalizationKey(BonusType));
}

namespace ManagerLocaleExtensions {

std::string GetLocalizationKey(ManagerBonusType bonusType) { return "manager_bonus_" + Enum::Name(bonusType); }

std::string GetDetailedDescriptionLocalizationKey(ManagerBonusType bonusType) {
    return "manager_bonus_desc_" + Enum::Name(bonusType);
}

// The key grows from left to right, so the order of the suffixes is part of the text's name. A
// Discount manager for the train of factory 3 in the main company reads
// "manager_bonus_desc_Discount_Train_3"; in another company the "_3" is left off.
std::string GetDetailedDescription(const ManagerId& id) {
    if (id.ElementId.IsAssemblyLineType()) return Localize::Text("manager_bonus_auto_combined");
    std::string key = GetDetailedDescriptionLocalizationKey(id.BonusType);
    if (id.ElementId.IsAssemblyScope()) key += "_" + Enum::Name(id.GetAssemblyType());
    // These texts name the clubs of the main company.
    if (id.ElementId.IsFactoryScope() && id.ElementId.company == AssemblyCompanyConfigs::MainCompanyName)
        key += fmt::format("_{}", id.FactoryIndex());
    return Localize::Text(key);
}

std::string GetDetailedDescriptionShort(const ManagerId& id) {
    if (id.ElementId.IsAssemblyLineType()) return Localize::Text("manager_bonus_auto_combined_short");
    const std::string key = GetDetailedDescriptionLocalizationKey(id.BonusType);
    if (id.ElementId.IsAssemblyScope()) return Localize::Text(key + "_" + Enum::Name(id.GetAssemblyType()));
    // Factory and company managers get no number here, unlike in the long text.
    return Localize::Text(Enum::HasFlag(ChestBonuses, id.BonusType) ? GetLocalizationKey(id.BonusType) : key);
}

std::string GetBonusTooltipText(const ManagerId& id) { return GetDetailedDescription(id); }

}  // namespace ManagerLocaleExtensions
