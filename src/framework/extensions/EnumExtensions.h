#pragma once

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/reflection/Enum.h"

// Records of one kind attached to an enum's members. Declare them after the enum, in its namespace:
//
//     inline EnumAttributes<Rarity, Glow> AttributesOf(Rarity, const Glow*) { return {{Rarity::Epic, Glow{2}}}; }
template <class E, class Attribute>
using EnumAttributes = std::vector<std::pair<E, Attribute>>;

// For enums that have a DESCRIBE_ENUM.
namespace EnumExtensions {

// The member that follows in order of value; the first one follows the last, and any value that is no member.
template <class E>
E Next(E value) {
    std::vector<E> values = Enum::Values<E>();
    std::ranges::sort(values, {}, [](E member) { return static_cast<std::make_unsigned_t<E>>(member); });
    const std::size_t next = std::ranges::find(values, value) - values.begin() + 1;
    return values[next < values.size() ? next : 0];
}

// Throws for a value that is no member, and for a member with two records of that kind.
template <class Attribute, class E>
std::optional<Attribute> GetAttribute(E value) {
    if (std::ranges::count(Enum::Values<E>(), value) == 0) throw std::out_of_range("No member " + Enum::Name(value));
    std::optional<Attribute> found;
    for (const auto& [member, attribute] : AttributesOf(value, static_cast<const Attribute*>(nullptr))) {
        if (member != value) continue;
        if (found) throw std::logic_error(Enum::Name(value) + " has more than one record of a kind");
        found = attribute;
    }
    return found;
}

}  // namespace EnumExtensions
