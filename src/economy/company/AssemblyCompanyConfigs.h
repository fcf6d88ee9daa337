#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Content.h"
#include "framework/settings/ASetting.h"

class AssemblyCompany;
class AssemblyCompanySettings;

// Every company's template and settings, found by the company's name; and the one live company.
class AssemblyCompanyConfigs : public ASetting {
    REFLECTED(AssemblyCompanyConfigs);

    static constexpr std::string_view MainCompanyName = "MainComp";

    AssemblyCompanyConfigs();
    ~AssemblyCompanyConfigs() override;

    // Null when there is no such company. The settings of "X" are those named "XSettings".
    AssemblyCompany* GetCompanyTemplate(std::string_view companyName) const;
    AssemblyCompanySettings* GetSettings(std::string_view companyName) const;
    AssemblyCompany* MainCompanyTemplate() const { return GetCompanyTemplate(MainCompanyName); }
    AssemblyCompanySettings* GetMainCompanySettings() const { return GetSettings(MainCompanyName); }
    const std::vector<std::shared_ptr<AssemblyCompany>>& GetAllCompanies() const { return _companies; }
    void TryAddNewCompany(std::shared_ptr<AssemblyCompany> company, std::shared_ptr<AssemblyCompanySettings> settings);

    // Empty until the site system has loaded a company into it.
    AssemblyCompany& LoadedCompany() const { return *_loadedCompany; }

private:
    void LoadCompanies();

    std::vector<Asset<AssemblyCompany>> _companyAssets;
    std::vector<Asset<AssemblyCompanySettings>> _settingsAssets;
    std::vector<std::shared_ptr<AssemblyCompany>> _companies;
    std::vector<std::shared_ptr<AssemblyCompanySettings>> _settings;
    std::unique_ptr<AssemblyCompany> _loadedCompany;
};
