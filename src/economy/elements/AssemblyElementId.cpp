/*
 * Names a company, a site, or a single line, train or crane by value. The Of functions fill the
 * fields that their kind of id needs, and the scope then decides which fields count for validity,
 * equality and text. GetHashCode builds on ToString, so the text and operator== must agree on
 * those fields.
 */
#include "economy/elements/AssemblyElementId.h"

#include <fmt/format.h>

#include <tuple>

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"

DESCRIBE(AssemblyElementId) {
    type.Field("company", &AssemblyElementId::company).Saved("c");
    type.Field("scope", &AssemblyElementId::scope).Saved("s");
    type.Field("factoryIndex", &AssemblyElementId::factoryIndex).Saved("fIdx");
    type.Field("assemblyType", &AssemblyElementId::assemblyType).Saved("aType");
    type.Field("lineIndex", &AssemblyElementId::lineIndex).Saved("lIdx");
}

// Sets the company alone; the scope and the other fields keep their declared defaults.
AssemblyElementId AssemblyElementId::OfCompany(std::string company) { return {.company = std::move(company)}; }

AssemblyElementId AssemblyElementId::OfSite(std::string company, int site) {
    return {std::move(company), ManagerScope::Factory, site};
}

// Filled by position: site and line are both int, so swapping them would compile and name another
// element.
AssemblyElementId AssemblyElementId::OfLine(std::string company, int site, int line) {
    return {std::move(company), ManagerScope::Assembly, site, AssemblyType::Line, line};
}

AssemblyElementId AssemblyElementId::OfTrain(std::string company, int site) {
    return {std::move(company), ManagerScope::Assembly, site, AssemblyType::Train};
}

AssemblyElementId AssemblyElementId::OfCrane(std::string company, int site) {
    return {std::move(company), ManagerScope::Assembly, site, AssemblyType::Crane};
}

bool AssemblyElementId::IsValid() const {
    return !company.empty() && (!IsFactoryScope() || factoryIndex >= 0) && (!IsAssemblyScope() || lineIndex >= 0);
}

// Asks the company's template, not a running company. An unknown company has no template and gives
// false.
bool AssemblyElementId::AssemblyIdExists() const {
    const AssemblyCompany* found = GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetCompanyTemplate(company);
    return found && found->HasId(*this);
}

// A line with index 3 ends in "_AT:Line_L:3", while a train or crane has the name of its type
// after "_L:".
std::string AssemblyElementId::ToString() const {
    std::string text = fmt::format("C:{}_S:{}", company, Enum::Name(scope));
    if (IsFactoryScope()) text += fmt::format("_F:{}", factoryIndex);
    if (IsAssemblyLineType()) return text + fmt::format("_AT:Line_L:{}", lineIndex);
    return IsAssemblyScope() ? text + "_L:" + Enum::Name(assemblyType) : text;
}

// Fields that the scope does not use are skipped, so leftovers in them do not tell two ids apart.
bool AssemblyElementId::operator==(const AssemblyElementId& other) const {
    return scope == other.scope && (!IsFactoryScope() || factoryIndex == other.factoryIndex) &&
           (!IsAssemblyScope() || assemblyType == other.assemblyType) &&
           (!IsAssemblyLineType() || lineIndex == other.lineIndex) && company == other.company;
}

// The site index comes before the scope, so within a company the ids of site 0 sort ahead of those
// of site 1, whatever their scope. The last step turns the ordering into -1, 0 or 1.
int AssemblyElementId::CompareTo(const AssemblyElementId& other) const {
    const auto fields = [](const AssemblyElementId& id) {
        return std::tie(id.company, id.factoryIndex, id.scope, id.assemblyType, id.lineIndex);
    };
    const auto order = fields(*this) <=> fields(other);
    return (order > 0) - (order < 0);
}

// Equal ids must give equal text, or hashed lookups would miss them.
std::size_t AssemblyElementId::GetHashCode() const { return std::hash<std::string>()(ToString()); }
