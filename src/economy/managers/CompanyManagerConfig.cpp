/*
 * Keeps a company's managers findable by element, by full id or by export id, and fits them to the
 * remote balance. After loading, the company's name is pushed down into the collections and from
 * there into each manager's id, which the lookups by id depend on. LoadRemoteConfig then updates
 * ranks and rarities through those lookups before it erases the managers that are not listed. The
 * searches are linear.
 */
#include "economy/managers/CompanyManagerConfig.h"

#include <algorithm>

#include "config/RemoteConfigDto.h"
#include "engine/core/async/Task.h"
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
        // Works on a copy and hands it back through ReassignId, because that also rewrites the ids
        // of the managers inside; changing the collection's id alone would leave them behind.
        AssemblyElementId id = collection.ManagableID();
        id.company = CompanyId;
        collection.ReassignId(id);
    }
}

const ManagerConfigList& CompanyManagerConfig::GetConfigsForId(const AssemblyElementId& elementId) const {
    // Lets the method return a reference even when nothing matches; this list is shared by all
    // such calls and stays empty.
    static const ManagerConfigList none;
    const auto found = std::ranges::find(_managerCollections, elementId, &ManagerConfigCollection::ManagableID);
    return found == _managerCollections.end() ? none : found->ManagerConfigs;
}

ManagerConfig* CompanyManagerConfig::GetConfig(const ManagerId& managerId) const {
    const ManagerConfigList& configs = GetConfigsForId(managerId.ElementId);
    // The projection reaches ID through the shared pointers, so the list must hold no null
    // entries.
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

void CompanyManagerConfig::LoadRemoteConfig(const RemoteConfigDto& remoteConfig) {
    const auto& listed = remoteConfig.ManagersUnlockRank;
    // Without the list nothing changes. A list that is present but empty is different: it gets
    // past this check and the erasing below removes all managers.
    if (!listed)
        return BridgeLog::LogError("Missing ManagersUnlockRank in remote config dto", LogMessageType::FILELOADING);

    for (const ManagerUnlockDto& record : *listed) {
        const std::optional<ManagerId> id = GetID(record.ExportId);
        if (!id) {
            BridgeLog::LogError("Missing manager in company config " + record.ExportId, LogMessageType::FILELOADING);
            continue;
        }
        // Relies on a manager carrying its collection's element id and on no two collections
        // sharing one, since GetConfig searches only the first collection that matches.
        ManagerConfig& config = *GetConfig(*id);
        config.Rank = record.UnlockRank;
        // None means that the record gives no rarity, so the configured one stays. The rank is
        // overwritten in either case, and of two records for one manager the later wins.
        if (record.Rarity != ManagerRarity::None) config.Rarity = record.Rarity;
    }
    for (ManagerConfigCollection& collection : _managerCollections) {
        // Drops this list's share of the config; an element that also holds it keeps the object
        // alive.
        std::erase_if(collection.ManagerConfigs, [&](const auto& config) {
            if (std::ranges::count(*listed, config->ExportID, &ManagerUnlockDto::ExportId) > 0) return false;
            BridgeLog::Log("Removed " + config->ExportID + " manager from config", LogMessageType::FILELOADING);
            return true;
        });
    }
}

Task<> CompanyManagerConfig::PreloadSprites(const std::string& companyName, int maxFactoryIndex) const {
    std::vector<Task<>> loads;
    for (const ManagerConfigCollection& collection : _managerCollections) {
        const AssemblyElementId& element = collection.ManagableID();
        // The limit is inclusive: with maxFactoryIndex 2, an element of index 2 still loads and
        // one of index 3 is skipped.
        if (element.company != companyName || element.factoryIndex > maxFactoryIndex) continue;
        for (const auto& config : collection.ManagerConfigs) loads.push_back(config->LoadIcon());
    }
    return WhenAll(loads);
}
