#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/managers/ManagerConfigCollection.h"

struct RemoteConfigDto;

// Every manager of one company, grouped by the element they work for.
class CompanyManagerConfig : public Object {
    REFLECTED(CompanyManagerConfig);

    std::vector<ManagerConfigCollection>& GetManagerCollections() { return _managerCollections; }
    const std::vector<ManagerConfigCollection>& GetManagerCollections() const { return _managerCollections; }
    // Empty for an element without managers.
    const ManagerConfigList& GetConfigsForId(const AssemblyElementId& elementId) const;
    // Null, or nothing, when there is no such manager.
    ManagerConfig* GetConfig(const ManagerId& managerId) const;
    std::optional<ManagerId> GetID(std::string_view exportID) const;

    // Loads the portraits of the company's managers of the clubs up to that index, and of the company's own.
    Task<> PreloadSprites(const std::string& companyName, int maxFactoryIndex) const;

    // Takes ranks and rarities from the balance, and drops the managers that it does not list.
    void LoadRemoteConfig(const RemoteConfigDto& remoteConfig);

    std::string CompanyId;

private:
    // Content names the company once.
    void AdoptCollections();

    std::vector<ManagerConfigCollection> _managerCollections;
};
