#pragma once

#include "economy/managers/ManagerConfig.h"

class ManagerBonuses;

// The id of one element together with the managers who can work for it. Copies share the managers.
class ManagerConfigCollection {
    REFLECTED_RECORD(ManagerConfigCollection);

    static constexpr ManagerBonusType ASSEMBLY_MAIN_TYPE_PRODUCTION = ManagerBonusType::ProductionBoost;
    static constexpr ManagerBonusType ASSEMBLY_MAIN_TYPE_TRANSPORT = ManagerBonusType::Capacity;
    // The bonus of the manager who automates an element of this type.
    static ManagerBonusType MainBonusType(AssemblyType type);
    static bool IsMainBonusType(const ManagerConfig& config);

    ManagerConfigCollection() = default;
    explicit ManagerConfigCollection(AssemblyElementId id) : _id(std::move(id)) {}

    const AssemblyElementId& ManagableID() const { return _id; }
    ManagerScope Scope() const { return _id.scope; }
    AssemblyType GetAssemblyType() const { return _id.assemblyType; }
    int FactoryIndex() const { return _id.factoryIndex; }
    int LineIndex() const { return _id.lineIndex; }
    bool IsLineId() const { return _id.IsAssemblyLineType(); }
    // Moves the managers along to the new element.
    void ReassignId(const AssemblyElementId& elementId);

    // Null when there is none.
    ManagerConfig* GetManagerConfig(ManagerBonusType bonusType) const;
    bool ContainsManager(const ManagerId& managerId) const;
    // Does nothing when the element has such a manager already.
    void AddManager(ManagerBonusType bonusType);
    // `inherited` with the bonuses of all these managers on top.
    ManagerBonuses CombineBonuses(const ManagerBonuses& inherited) const;

    ManagerConfigList ManagerConfigs;

private:
    // Content names the element once; its managers give only their bonus.
    void AdoptManagers();

    AssemblyElementId _id;
};

// A collection put together by hand: a line, a train or the cranes start with their main manager.
class SerializedManagerConfigCollection : public ManagerConfigCollection {
public:
    explicit SerializedManagerConfigCollection(const AssemblyElementId& id);
};
