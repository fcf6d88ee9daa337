#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/reflection/Enum.h"

class Component;
class SceneObject;

namespace StringExtensions {

// Reads a member's name, in any case, or its number. Throws std::invalid_argument for anything else.
template <class E>
E ToEnum(std::string_view text) {
    if (const std::optional<E> value = Enum::Parse<E>(text, true)) return *value;
    throw std::invalid_argument("'" + std::string(text) + "' is no member of " + Enum::TypeOf<E>().Name());
}

// Removes the suffix once, if it is there.
std::string TrimEnd(std::string_view source, std::string_view suffix);
// "a, b." for the separators ", " and "."; a single item stands alone.
std::string StringJoin(std::span<const std::string> items, std::string_view separator, std::string_view lastSeparator);

// "/Root/Child" and "/Root/Child/Class", for naming the culprit in the log.
std::string GetPath(const SceneObject& object);
std::string GetPath(const Component& component);

}  // namespace StringExtensions
