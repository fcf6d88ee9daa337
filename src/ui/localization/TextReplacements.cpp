/*
 * Keeps the pairs in a vector that is searched by name, so the order in which names were first
 * added is also the order of substitution.
 */
#include "ui/localization/TextReplacements.h"

#include <algorithm>

#include "engine/core/Strings.h"

TextReplacements::TextReplacements(std::initializer_list<Pair> pairs) {
    for (const auto& [name, value] : pairs) (*this)[name] = value;
}

std::string& TextReplacements::operator[](std::string_view name) {
    const auto known = std::ranges::find(_pairs, name, &Pair::first);
    return known != _pairs.end() ? known->second : _pairs.emplace_back(name, "").second;
}

void TextReplacements::Merge(const TextReplacements& other) {
    for (const auto& [name, value] : other._pairs) (*this)[name] = value;
}

std::string TextReplacements::ApplyTo(std::string text) const {
    // Each pass also sees what earlier ones put in: with {"A", "$B"} before {"B", "x"}, "$A" ends
    // as "x".
    for (const auto& [name, value] : _pairs) text = Strings::Replace(text, "$" + name, value);
    return text;
}
