#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers to text and back, the same on every device: "." is the decimal point
// and "," separates thousands.
//
// A format is a letter with an optional precision: F2 (fixed), N0 (fixed with
// thousands separators), D3 (integer padded with zeros), P0 (percent), E3
// (exponent), X2 or x2 (hexadecimal), G6 (general), R (shortest text that reads
// back exactly); or a picture of "0", "#", ".", "," and "%" with literal text
// around it: "00", "0.##", "#,##0.0". Without a format a double shows up to 15
// significant digits and a float up to 7. Halves round away from zero.
namespace NumberFormat {
std::string Format(double value, std::string_view format = {});
std::string Format(float value, std::string_view format = {});
std::string Format(std::int64_t value, std::string_view format = {});
std::string Format(std::uint64_t value, std::string_view format = {});

template <std::integral T>
std::string Format(T value, std::string_view format = {}) {
    if constexpr (std::signed_integral<T>)
        return Format(static_cast<std::int64_t>(value), format);
    else
        return Format(static_cast<std::uint64_t>(value), format);
}

enum class Thousands { Reject, Allow };

// All allow surrounding white space and a leading sign, and fail on anything
// left over or out of range.
std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseLong(std::string_view text);
std::optional<std::uint64_t> TryParseULong(std::string_view text);
// These also read an exponent, "NaN" and "Infinity".
std::optional<float> TryParseFloat(std::string_view text, Thousands thousands = Thousands::Reject);
std::optional<double> TryParseDouble(std::string_view text, Thousands thousands = Thousands::Reject);
}  // namespace NumberFormat
