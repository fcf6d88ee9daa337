/*
 * Rounds amounts to the precision players see, writes them as digits plus a suffix, and reads such
 * text back. Both directions work in groups of three digits: writing finds the group with GroupOf,
 * divides by GroupScale and appends SuffixOf, while parsing takes the leading digits and the
 * letters apart and multiplies the scale back in. RoundToVisible stands behind the comparison
 * operators and CompareTo, whereas Equals and GetHashCode use the raw double. The two notions of
 * equality therefore differ and must not be mixed in one container.
 */
#include "framework/values/BigValue.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "framework/values/ClickerMath.h"

namespace {

constexpr std::string_view TrimmedDecimals = "0.##";
constexpr std::string_view SmallSuffixes = "KMBT";
constexpr int FirstBigGroup = 5;
constexpr int AlphabetSize = 26;

// Multiplying by 100 can overflow for a huge value; it then comes back as it was.
double RoundToHundredths(double value) {
    const double hundredths = value * 100;
    return std::isfinite(hundredths) ? std::nearbyint(hundredths) / 100 : value;
}

// Group 2 gives 1e6. From group 103 on the power exceeds the range of a double and becomes
// infinity.
double GroupScale(int group) { return std::pow(10.0, 3 * group); }

// How many groups of three digits a suffix stands for: 0 for none, 1 for K.
int GroupOf(double value) {
    // Infinity and NaN must leave here, since their logarithm has no meaningful int value. For
    // 12345 the logarithm is cut to 4, and 4 / 3 gives group 1.
    if (!std::isfinite(value) || std::abs(value) < 1000) return 0;
    return static_cast<int>(std::log10(std::abs(value))) / 3;
}

// Needs a group of at least 1, as group 0 would index before the first letter. Group 5 is "aa",
// group 6 "ab" and group 31 "ba".
std::string SuffixOf(int group) {
    if (group < FirstBigGroup) return {SmallSuffixes[group - 1]};
    const int index = group - FirstBigGroup;
    return {static_cast<char>('a' + index / AlphabetSize), static_cast<char>('a' + index % AlphabetSize)};
}

std::string_view ToShortFormat(int group, double mantissa) {
    if (group < FirstBigGroup) return mantissa > 100 ? "F1" : "F2";
    if (mantissa < 10) return "F2";
    return mantissa < 100 ? "F1" : "F0";
}

// The digits, with at most one point among them, that the text starts with.
std::string_view LeadingNumber(std::string_view text) {
    // "1.2.3" yields "1.2", while ".5" and "-5" yield an empty view, because the first character
    // must be a digit.
    constexpr std::string_view Digits = "0123456789";
    std::size_t end = text.find_first_not_of(Digits);
    if (end != 0 && end != std::string_view::npos && text[end] == '.') end = text.find_first_not_of(Digits, end + 1);
    return text.substr(0, end);
}

// Letters of other scripts count too, so that a foreign suffix is refused rather than ignored.
bool IsLetter(char32_t c) {
    if (c < 0x80) return Strings::IsAsciiLetter(static_cast<char>(c));
    const bool isSymbol = c < 0xC0 || c == U'×' || c == U'÷' || (c >= 0x2000 && c < 0x3040) || c >= 0xFE00;
    return !isSymbol;
}

// Spaces and punctuation drop out here, so "1.5 K" reads like "1.5K".
std::u32string GetLetters(std::string_view text) {
    std::u32string letters = Strings::ToUtf32(text);
    std::erase_if(letters, std::not_fn(IsLetter));
    return letters;
}

// Gives the group number, or nothing for a refused suffix. Text without letters gives 0, a scale
// of 1.
std::optional<int> ParseSuffix(const std::u32string& letters) {
    const std::string text = Strings::ToUtf8(letters);
    if (letters.size() == 1) {
        const std::size_t index = SmallSuffixes.find(Strings::ToUpper(text));
        if (index != std::string_view::npos) return static_cast<int>(index) + 1;
        EngineLog::Error("BigValue letter parsing failed in bigvalue: " + text);
        return std::nullopt;
    }
    if (letters.size() != 2) return 0;
    // Checked before the arithmetic below, which only works for a to z.
    if (!std::ranges::all_of(text, Strings::IsAsciiLetter)) return std::nullopt;
    const std::string lower = Strings::ToLower(text);
    // The inverse of SuffixOf: "ab" gives 5 + 0 + 1 = 6, a scale of 1e18.
    return FirstBigGroup + AlphabetSize * (lower[0] - 'a') + (lower[1] - 'a');
}

}  // namespace

double RoundToVisible(double value) {
    if (!std::isfinite(value)) return value;
    if (value < 1000) return RoundToHundredths(value);
    // For 12347 the exponent is 4, so the unit is 10; 1234.7 rounds to 1235 and the result is
    // 12350.
    const double lastDigit = std::floor(std::log10(value)) - 3;
    const double unit = std::pow(10.0, lastDigit);
    const double digits = std::nearbyint(value / unit);
    // An amount that rounds up to a power of ten must give the very double that the power itself gives.
    const double rounded = digits < 10000 ? digits * unit : 1000 * std::pow(10.0, lastDigit + 1);
    // Rounding up near the largest double can overflow to infinity, in which case the exact value
    // is kept.
    return std::isfinite(rounded) ? rounded : value;
}

DESCRIBE(BigValue) { type.Field("val", &BigValue::mainValue).Saved(); }

// The outcome can be dropped because TryParse sets the result to zero before it reads anything.
BigValue::BigValue(std::string_view text) { TryParse(text, *this); }

bool BigValue::TryParse(std::string_view text, BigValue& result) {
    result = Zero();
    if (text.empty()) {
        EngineLog::Error("BigValue parsing failed: ");
        return false;
    }
    const std::string_view digits = LeadingNumber(text);
    const std::optional<double> number = NumberFormat::TryParseDouble(digits);
    if (!number) {
        EngineLog::Error("BigValue number parsing failed in bigvalue: " + std::string(digits));
        return false;
    }
    // The suffix is checked even when the number is zero, so "0K" succeeds and a refused suffix
    // still fails. "1.5K" becomes 1.5 * 1000.
    const std::optional<int> group = ParseSuffix(GetLetters(text));
    if (group && *number != 0)  // Zero times an overflowed scale would be NaN.
        result = *number * GroupScale(*group);
    return group.has_value();
}

// 1234567 is in group 2 and is written as 1.23M; from group 5 on there are two fixed decimals.
std::string BigValue::ToString() const {
    const int group = GroupOf(mainValue);
    if (group == 0) return NumberFormat::Format(mainValue, TrimmedDecimals);
    const std::string_view format = group < FirstBigGroup ? TrimmedDecimals : "F2";
    return NumberFormat::Format(mainValue / GroupScale(group), format) + SuffixOf(group);
}

std::string BigValue::ToShortString() const {
    const int group = GroupOf(mainValue);
    if (group == 0) return ToString();
    const double mantissa = mainValue / GroupScale(group);
    return NumberFormat::Format(mantissa, ToShortFormat(group, mantissa)) + SuffixOf(group);
}

std::string BigValue::ToRoundString() const {
    if (!std::isfinite(mainValue)) return ToString();
    // Rounded first, so that 999.9 becomes "1K" and not "1000".
    const double rounded = ClickerMath::RoundToSignificantDigits(mainValue, 3);
    const int group = GroupOf(rounded);
    const double mantissa = group == 0 ? rounded : rounded / GroupScale(group);
    // The size picks the format, so a negative amount gets as many decimals as its positive twin.
    const double size = std::abs(mantissa);
    const std::string_view format = size >= 100 ? "0" : size >= 10 ? "0.#" : "0.##";
    return NumberFormat::Format(mantissa, format) + (group == 0 ? "" : SuffixOf(group));
}

std::string BigValue::ToExactString() const { return NumberFormat::Format(mainValue, "R"); }

// Unlike operator==, this treats two NaNs as equal and tells 1000.4 from 1000.
bool BigValue::Equals(BigValue other) const {
    return mainValue == other.mainValue || (std::isnan(mainValue) && std::isnan(other.mainValue));
}

// All NaNs share one hash because Equals calls them equal.
std::size_t BigValue::GetHashCode() const { return std::isnan(mainValue) ? 0 : std::hash<double>{}(mainValue); }

// The result is a fraction: 1 of 4 gives 0.25.
float BigValue::Percentage(BigValue part, BigValue whole) {
    if (whole.mainValue == 0) throw std::domain_error("Attempted to divide by zero.");
    return static_cast<float>(part.mainValue / whole.mainValue);
}

int BigValue::CompareTo(BigValue other) const {
    const std::partial_ordering order = *this <=> other;
    // Only NaN is unordered. NaN against a number gives 0 - 1 = -1, and two NaNs give 0.
    if (order == std::partial_ordering::unordered) return std::isnan(other.mainValue) - std::isnan(mainValue);
    return (order > 0) - (order < 0);
}
