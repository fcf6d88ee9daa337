#include "economy/managers/CompanyManagerConfig.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"

DESCRIBE(CompanyManagerConfig) {
    type.Base<Object>()
        .Field("CompanyId", &CompanyManagerConfig::CompanyId)
        .Field("_managerCollections", &CompanyManagerConfig::_managerCollections)
        .AfterLoad(&CompanyManagerConfig::AdoptCollections);
}

void CompanyManagerConfig::AdoptCollections() {
    for (ManagerConfigCollection& collection : _managerCollections) {
        AssemblyElementId id = collection.ManagableID();
        id.company = CompanyId;
        collection.ReassignId(id);
    }
}

const ManagerConfigList& CompanyManagerConfig::GetConfigsForId(const AssemblyElementId& elementId) const {
    static const ManagerConfigList none;
    const auto found = std::ranges::find(_managerCollections, elementId, &ManagerConfigCollection::ManagableID);
    return found == _managerCollections.end() ? none : found->ManagerConfigs;
}

ManagerConfig* CompanyManagerConfig::GetConfig(const ManagerId& managerId) const {
    const ManagerConfigList& configs = GetConfigsForId(managerId.ElementId);
    const auto found = std::ranges::find(configs, managerId, &ManagerConfig::ID);
    return found == configs.end() ? nullptr : found->get();
}

std::optional<ManagerId> CompanyManagerConfig::GetID(std::string_view exportID) const {
    for (const ManagerConfigCollection& collection : _managerCollections) {
        const auto found = std::ranges::find(collection.ManagerConfigs, exportID, &ManagerConfig::ExportID);
        if (found != collection.ManagerConfigs.end()) return (*found)->ID();
    }
    return {};
}
