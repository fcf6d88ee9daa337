/*
 * Turns the two asset lists read from content into shared lists of templates and settings, then
 * searches those lists from front to back by company name. LoadCompanies fills them once the
 * content fields are in place, so content entries cannot be found before that.
 */
#include "economy/company/AssemblyCompanyConfigs.h"

#include <algorithm>

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(AssemblyCompanyConfigs) {
    type.Base<ASetting>()
        .Field("_companies", &AssemblyCompanyConfigs::_companyAssets)
        .Field("_settings", &AssemblyCompanyConfigs::_settingsAssets)
        .AfterLoad(&AssemblyCompanyConfigs::LoadCompanies);
}

AssemblyCompanyConfigs::AssemblyCompanyConfigs() : _loadedCompany(std::make_unique<AssemblyCompany>()) {}

AssemblyCompanyConfigs::~AssemblyCompanyConfigs() = default;

void AssemblyCompanyConfigs::LoadCompanies() {
    for (const auto& company : _companyAssets) TryAddNewCompany(company.Shared(), nullptr);
    for (const auto& settings : _settingsAssets) TryAddNewCompany(nullptr, settings.Shared());
}

// Names are not compared on adding: where two entries share a name, both are stored and the
// lookups return the earlier one.
void AssemblyCompanyConfigs::TryAddNewCompany(std::shared_ptr<AssemblyCompany> company,
                                              std::shared_ptr<AssemblyCompanySettings> settings) {
    if (company) _companies.push_back(std::move(company));
    if (settings) _settings.push_back(std::move(settings));
}

AssemblyCompany* AssemblyCompanyConfigs::GetCompanyTemplate(std::string_view companyName) const {
    const auto found = std::ranges::find(_companies, companyName, &AssemblyCompany::Name);
    return found == _companies.end() ? nullptr : found->get();
}

AssemblyCompanySettings* AssemblyCompanyConfigs::GetSettings(std::string_view companyName) const {
    // Compares in two pieces to avoid building a joined string. For "MainComp", the name
    // "MainCompSettings" leaves "Settings" and matches, while "MainCompTwoSettings" leaves
    // "TwoSettings" and does not.
    const auto found = std::ranges::find_if(_settings, [companyName](const auto& settings) {
        const std::string_view name = settings->Name();
        return name.starts_with(companyName) && name.substr(companyName.size()) == "Settings";
    });
    return found == _settings.end() ? nullptr : found->get();
}
