#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What to put for the "$NAME" placeholders of a text: {{"LVL", "3"}, {"NAME", name}}.
// They are applied in order, so a name must come before any shorter one that it starts with.
class TextReplacements {
public:
    using Pair = std::pair<std::string, std::string>;

    TextReplacements() = default;
    TextReplacements(std::initializer_list<Pair> pairs);

    // The value of a name, which is added last if it is new.
    std::string& operator[](std::string_view name);
    // Overwrites equal names.
    void Merge(const TextReplacements& other);
    bool Empty() const { return _pairs.empty(); }

    std::string ApplyTo(std::string text) const;

private:
    std::vector<Pair> _pairs;
};
