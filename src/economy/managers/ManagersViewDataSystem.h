#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/systems/GameSystem.h"

class AssemblyCompany;
class ManagerViewData;

// Keeps the window data of every manager, so that opening the managers' window does not build it anew.
class ManagersViewDataSystem : public GameSystem {
    REFLECTED(ManagersViewDataSystem);

    // In the company's order of managers, refreshed from their configs.
    const std::vector<std::shared_ptr<ManagerViewData>>& GetCompanyManagers(const AssemblyCompany& company);

private:
    std::map<std::string, std::vector<std::shared_ptr<ManagerViewData>>> _cachedManagers;
};
