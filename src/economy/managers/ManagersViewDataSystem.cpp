/*
 * Builds window data for a company's managers, keeps it under the company's name and refreshes it
 * on each request.
 */
#include "economy/managers/ManagersViewDataSystem.h"

#include "economy/company/AssemblyCompany.h"
#include "engine/core/reflection/Describe.h"
#include "windows/managers/ManagerViewData.h"

DESCRIBE(ManagersViewDataSystem) { type.Base<GameSystem>(); }

const std::vector<ManagerViewDataPtr>& ManagersViewDataSystem::GetCompanyManagers(const AssemblyCompany& company) {
    std::vector<ManagerViewDataPtr>& managers = _cachedManagers[company.Name()];
    const ManagerConfigList& configs = company.GetAllManagerConfigs();
    // A reload may have replaced the configs.
    if (!std::ranges::equal(managers, configs, {}, &ManagerViewData::ManagerConfig)) {
        // One changed, added or missing config rebuilds the whole list.
        managers.clear();
        for (const auto& config : configs) managers.push_back(std::make_shared<ManagerViewData>(config, false));
    }
    for (const ManagerViewDataPtr& manager : managers) manager->TryRefreshMinimumDataFromConfig();
    // This refers to the cached list itself, so a later rebuild changes what the caller holds.
    return managers;
}
