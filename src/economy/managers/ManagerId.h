#pragma once

#include <string>

#include "economy/elements/AssemblyElementId.h"

// One bit each, so that several kinds can be passed as one value.
enum class ManagerBonusType {
    ProductionBoost = 1,
    Capacity = 2,
    Discount = 4,
    LoadingSpeed = 8,
    CriticalChance = 16,
    BonusCardWood = 32,
    CriticalValue = 64,
    BonusCardStone = 128,
    BonusCardIron = 256,
    BonusResearchWood = 512,
    BonusResearchStone = 1024,
    BonusResearchIron = 2048,
    OfflineProductionBoost = 4096,
};
DESCRIBE_ENUM(ManagerBonusType, ProductionBoost, Capacity, Discount, LoadingSpeed, CriticalChance, BonusCardWood,
              CriticalValue, BonusCardStone, BonusCardIron, BonusResearchWood, BonusResearchStone, BonusResearchIron,
              OfflineProductionBoost);
FLAG_OPERATORS(ManagerBonusType);

enum class ManagerRarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3, Event = 9, None = 10 };
DESCRIBE_ENUM(ManagerRarity, Common, Rare, Epic, Legendary, Event, None);

// The identity of a manager card: the element it works for and the kind of bonus it gives. A plain value.
struct ManagerId {
    REFLECTED_RECORD(ManagerId);

    static ManagerId Empty() { return {}; }

    const std::string& Company() const { return ElementId.company; }
    ManagerScope Scope() const { return ElementId.scope; }
    int FactoryIndex() const { return ElementId.factoryIndex; }
    AssemblyType GetAssemblyType() const { return ElementId.assemblyType; }
    int LineIndex() const { return ElementId.lineIndex; }

    // The element's text, "_" and the name of the bonus.
    std::string ToString() const;
    // Where the manager works; and that together with what they do.
    std::string GetLocalizedScope() const;
    std::string GetLocalizedDesc() const;

    bool operator==(const ManagerId& other) const = default;
    int CompareTo(const ManagerId& other) const;
    std::size_t GetHashCode() const;

    AssemblyElementId ElementId;
    ManagerBonusType BonusType{};
};

template <>
struct std::hash<ManagerId> {
    std::size_t operator()(const ManagerId& id) const { return id.GetHashCode(); }
};
