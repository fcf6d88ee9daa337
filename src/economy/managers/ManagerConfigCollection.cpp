/*
 * Groups the managers of one element and keeps their ids in step with the element's id, after
 * loading and on each ReassignId. Lookups take a bonus type or a full id, and CombineBonuses folds
 * the managers into an inherited set.
 */
#include "economy/managers/ManagerConfigCollection.h"

#include <algorithm>

#include "economy/managers/ManagerBonuses.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(ManagerConfigCollection) {
    type.Field("_id", &ManagerConfigCollection::_id)
        .Field("ManagerConfigs", &ManagerConfigCollection::ManagerConfigs)
        .AfterLoad(&ManagerConfigCollection::AdoptManagers);
}

ManagerBonusType ManagerConfigCollection::MainBonusType(AssemblyType type) {
    // Any type other than Line gets the transport bonus.
    return type == AssemblyType::Line ? ASSEMBLY_MAIN_TYPE_PRODUCTION : ASSEMBLY_MAIN_TYPE_TRANSPORT;
}

bool ManagerConfigCollection::IsMainBonusType(const ManagerConfig& config) {
    return config.BonusType() == MainBonusType(config.GetAssemblyType());
}

void ManagerConfigCollection::ReassignId(const AssemblyElementId& elementId) {
    _id = elementId;
    AdoptManagers();
}

void ManagerConfigCollection::AdoptManagers() {
    for (const auto& config : ManagerConfigs) config->ReassignId(_id);
}

ManagerConfig* ManagerConfigCollection::GetManagerConfig(ManagerBonusType bonusType) const {
    // Compares the whole value, so a manager with combined flags is not found by one of them; the
    // first match wins.
    const auto found = std::ranges::find(ManagerConfigs, bonusType, &ManagerConfig::BonusType);
    return found == ManagerConfigs.end() ? nullptr : found->get();
}

bool ManagerConfigCollection::ContainsManager(const ManagerId& managerId) const {
    return std::ranges::find(ManagerConfigs, managerId, &ManagerConfig::ID) != ManagerConfigs.end();
}

void ManagerConfigCollection::AddManager(ManagerBonusType bonusType) {
    const ManagerId id{_id, bonusType};
    // Adding the same bonus type twice leaves one manager, and the existing one keeps its level
    // and rarity.
    if (!ContainsManager(id)) ManagerConfigs.push_back(std::make_shared<ManagerConfig>(id));
}

ManagerBonuses ManagerConfigCollection::CombineBonuses(const ManagerBonuses& inherited) const {
    ManagerBonuses combined = inherited;
    // The product adds the additive kinds: an inherited chance of 0.25 and a manager's 0.5 give
    // 0.75. Without managers the inherited set comes back unchanged.
    for (const auto& config : ManagerConfigs) combined = combined * ManagerBonuses(*config);
    return combined;
}

SerializedManagerConfigCollection::SerializedManagerConfigCollection(const AssemblyElementId& id)
    : ManagerConfigCollection(id) {
    // An id of any other scope starts without managers.
    if (id.IsAssemblyScope()) AddManager(MainBonusType(id.assemblyType));
}
