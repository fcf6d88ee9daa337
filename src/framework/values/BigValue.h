#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

// Two decimals below 1000 and four significant digits from there up: the
// precision at which amounts compare. Infinity and NaN come back unchanged.
double RoundToVisible(double value);

// An amount of cash, income or cargo: one double, written 1.5K, 2.35M,
// ... 1.50aa. The comparison operators round first, so a price that looks
// affordable is affordable; Equals() is exact.
class BigValue {
    REFLECTED_RECORD(BigValue);

    constexpr BigValue() = default;
    constexpr BigValue(double value) : mainValue(value) {}  // Implicit: numbers mix freely with amounts.
    // A text that does not parse gives zero.
    explicit BigValue(std::string_view text);

    static constexpr BigValue Zero() { return {}; }
    // Reads "12K" or "1.50aa". On failure the result is zero.
    static bool TryParse(std::string_view text, BigValue& result);

    // "1.5K", "15.00aa".
    std::string ToString() const;
    // "1.50K", "15.0aa": a steadier width, for counters.
    std::string ToShortString() const;
    // "842", "8.42", "12.7K", "1.5K": three significant digits, for figures measured as the game goes, such as
    // incomes, whose further digits are noise.
    std::string ToRoundString() const;
    // The plain number with all its digits.
    std::string ToExactString() const;

    // These look at the exact numbers.
    bool Equals(BigValue other) const;
    std::size_t GetHashCode() const;
    static constexpr BigValue Min(BigValue a, BigValue b) { return a.mainValue >= b.mainValue ? b : a; }
    static constexpr BigValue Max(BigValue a, BigValue b) { return a.mainValue >= b.mainValue ? a : b; }
    // part / whole; throws std::domain_error when the whole is zero.
    static float Percentage(BigValue part, BigValue whole);

    // Negative, zero or positive at visible precision; NaN sorts first.
    int CompareTo(BigValue other) const;
    friend bool operator==(BigValue a, BigValue b) { return (a <=> b) == 0; }
    friend std::partial_ordering operator<=>(BigValue a, BigValue b) {
        return RoundToVisible(a.mainValue) <=> RoundToVisible(b.mainValue);
    }

    friend constexpr BigValue operator+(BigValue a, BigValue b) { return a.mainValue + b.mainValue; }
    friend constexpr BigValue operator-(BigValue a, BigValue b) { return a.mainValue - b.mainValue; }
    friend constexpr BigValue operator*(BigValue a, double factor) { return a.mainValue * factor; }
    friend constexpr BigValue operator*(double factor, BigValue a) { return a.mainValue * factor; }
    friend constexpr BigValue operator/(BigValue a, double divisor) { return a.mainValue / divisor; }
    constexpr BigValue& operator+=(BigValue other) { return *this = *this + other; }
    constexpr BigValue& operator-=(BigValue other) { return *this = *this - other; }
    constexpr BigValue& operator*=(double factor) { return *this = *this * factor; }
    constexpr BigValue& operator/=(double divisor) { return *this = *this / divisor; }

    // Lets fmt::format("{}", amount) write the long text.
    friend std::string format_as(BigValue value) { return value.ToString(); }

    double mainValue = 0;
};
