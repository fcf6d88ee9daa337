/*
 * Turns described enums into names, lists and numbers and back. DESCRIBE_ENUM defines a
 * DescribeEnum overload beside the enum, whose static EnumType is built by Make on first use.
 * TypeOf reaches that overload, and Name, Parse and Values work on what it returns, with the
 * values passing through as 64-bit integers.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/reflection/Type.h"

// Lists an enum's members, once, after the enum (after the class, for a nested one) and in the same namespace:
//
//     DESCRIBE_ENUM(Rarity, Common, Rare, Epic);
#define DESCRIBE_ENUM(Name, ...)                                                           \
    [[maybe_unused]] inline const EnumType& DescribeEnum(Name) {                           \
        using enum Name;                                                                   \
        static const EnumType type = Enum::Make<Name>(#Name, #__VA_ARGS__, {__VA_ARGS__}); \
        return type;                                                                       \
    }                                                                                      \
    static_assert(std::is_enum_v<Name>)

// Gives a set of flags its operators. Test with Enum::HasFlag.
#define FLAG_OPERATORS(Name)                                                                                  \
    constexpr Name operator|(Name a, Name b) { return static_cast<Name>(Enum::Number(a) | Enum::Number(b)); } \
    constexpr Name operator&(Name a, Name b) { return static_cast<Name>(Enum::Number(a) & Enum::Number(b)); } \
    constexpr Name operator~(Name a) { return static_cast<Name>(~Enum::Number(a)); }                          \
    constexpr Name& operator|=(Name& a, Name b) { return a = a | b; }                                         \
    constexpr Name& operator&=(Name& a, Name b) { return a = a & b; }                                         \
    static_assert(std::is_enum_v<Name>)

namespace Enum {

template <class E>
constexpr std::int64_t Number(E value) {
    return static_cast<std::int64_t>(value);
}

// True when all bits of `flag` are set.
template <class E>
constexpr bool HasFlag(E flags, E flag) {
    // Comparing with the flag, not with zero, matters for a flag of several bits: 1 tested against
    // 3 leaves 1, which is not 3, so the result is false. A flag of zero always counts as set.
    return (Number(flags) & Number(flag)) == Number(flag);
}

// The argument only selects the overload. Argument-dependent lookup finds it in the enum's own
// namespace, so an enum without DESCRIBE_ENUM does not compile here.
template <class E>
const EnumType& TypeOf() {
    return DescribeEnum(E{});
}

template <class E>
std::string Name(E value) {
    return TypeOf<E>().NameOf(Number(value));
}

// A number is accepted even if no member has it, so the result may be a value without a name.
template <class E>
std::optional<E> Parse(std::string_view text, bool ignoreCase = false) {
    std::int64_t number = 0;
    if (!TypeOf<E>().TryParse(text, number, ignoreCase)) return {};
    return static_cast<E>(number);
}

// In the order listed.
template <class E>
std::vector<E> Values() {
    std::vector<E> values;
    for (const EnumType::Member& member : TypeOf<E>().Members()) values.push_back(static_cast<E>(member.value));
    return values;
}

template <class E>
EnumType Make(const char* name, const char* memberNames, std::initializer_list<E> members) {
    EnumType type(name, memberNames, members.size());
    type.get = [](const void* value) { return Number(*static_cast<const E*>(value)); };
    type.set = [](void* value, std::int64_t number) { *static_cast<E*>(value) = static_cast<E>(number); };
    // This calls `get` for each member, so `get` has to be set first. Names and values pair up by
    // their position in the list.
    type.SetValues(members.begin(), sizeof(E));
    return type;
}

}  // namespace Enum
