/*
 * Gives a manager's identity its saved fields, its text, and an order and a hash that cover both
 * the element and the bonus.
 */
#include "economy/managers/ManagerId.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(ManagerId) {
    type.Field("ElementId", &ManagerId::ElementId).Saved("aId");
    type.Field("BonusType", &ManagerId::BonusType).Saved("bType");
}

std::string ManagerId::ToString() const { return ElementId.ToString() + "_" + Enum::Name(BonusType); }

int ManagerId::CompareTo(const ManagerId& other) const {
    const int byElement = ElementId.CompareTo(other.ElementId);
    // Bonuses matter only between equal elements; subtracting the comparisons gives -1, 0 or 1.
    return byElement != 0 ? byElement : (BonusType > other.BonusType) - (BonusType < other.BonusType);
}

std::size_t ManagerId::GetHashCode() const { return std::hash<std::string>()(ToString()); }
