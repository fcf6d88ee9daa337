#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection/Type.h"

// A dotted version such as 2.1.0. Without parts it is no version at all. Content writes it as text.
class Version {
public:
    Version() = default;
    explicit Version(std::vector<int> parts) : _version(std::move(parts)) {}
    explicit Version(std::string_view text) : Version(Parse(text)) {}

    // Commas separate too. A part that is no number is logged and counts as 0.
    static Version Parse(std::string_view text);
    // 1 when a is higher, -1 when b is. Missing parts count as 0, and no version is lower than any.
    static int CompareByValidHigher(const Version& a, const Version& b);
    std::string ToString() const;

    Scalar ToScalar() const { return ToString(); }
    static Version FromScalar(const Scalar& text) { return Parse(ScalarToText(text)); }

private:
    std::vector<int> _version;
};
