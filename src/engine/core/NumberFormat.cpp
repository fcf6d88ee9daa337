/*
 * Turns numbers into text and back by working on decimal digits rather than on binary values.
 * Format brings a real or an integer into a Decimal, Write reads the format and picks a layout,
 * and AppendFixed rounds and writes the digits; exponential, general and picture output all end
 * there too. Hexadecimal leaves this path early and writes the raw bits. Parsing goes through one
 * strict template that must consume the whole text, and the formatting code uses it itself to read
 * exponents and precisions.
 */
#include "engine/core/NumberFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Strings.h"

namespace {
constexpr int DoublePrecision = 15;
constexpr int FloatPrecision = 7;

// A number as decimal digits: 0.digits x 10^point. Rounding these, not the binary value, makes 2.675 show as 2.68.
// The digits sit in the record itself: a label that shows a count every frame should not cost an allocation each time.
struct Decimal {
    // The most a 64-bit integer has; a double's shortest form has at most 17.
    static constexpr int MaxDigits = 20;

    bool negative = false;
    char digits[MaxDigits] = {};
    int count = 0;
    // Where the decimal point falls, counted from the first digit; it may be negative or lie
    // beyond count. 12.5 is "125" with point 2, and 0.05 is "5" with point -1.
    int point = 0;

    // Takes the scientific output of to_chars, so an 'e' must be present. "1.25e+01" gives the
    // digits 125 and, from exponent 1, point 2; the extra one is there because the digits stand
    // wholly behind the point.
    static Decimal FromScientific(std::string_view text) {
        const std::size_t mark = text.find('e');
        Decimal number;
        number.negative = text.front() == '-';
        number.point = *NumberFormat::TryParseInt(text.substr(mark + 1)) + 1;
        for (const char c : text.substr(0, mark))
            if (Strings::IsDigit(c)) number.digits[number.count++] = c;
        number.Normalize();
        return number;
    }

    static Decimal FromInteger(bool negative, std::uint64_t magnitude) {
        Decimal number;
        number.negative = negative;
        number.count =
            static_cast<int>(std::to_chars(number.digits, std::end(number.digits), magnitude).ptr - number.digits);
        // Set before Normalize, which drops trailing zeros but leaves the point alone: 1200 ends
        // as "12" with point 4.
        number.point = number.count;
        number.Normalize();
        return number;
    }

    int Count() const { return count; }
    int Exponent() const { return count == 0 ? 0 : point - 1; }
    char At(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }

    void Normalize() {
        while (count > 0 && digits[count - 1] == '0') --count;
        // A value with no digits left loses its sign as well, so -0.001 shown with F2 gives "0.00"
        // and not "-0.00".
        if (count == 0) *this = {};
    }

    void RoundToDigits(int keep) {
        if (keep >= count) return;
        // Only the first dropped digit decides. With keep at 0 the number can still round up to a
        // single 1, as 0.6 does without decimals; a negative keep always leaves zero.
        const bool up = keep >= 0 && digits[keep] >= '5';
        count = std::max(keep, 0);
        if (up) {
            while (count > 0 && digits[count - 1] == '9') --count;
            // All kept digits were nines, so the carry needs a new leading digit: 9.96 to one
            // decimal drops both nines and becomes "1" with point 2, which is 10.
            if (count == 0) {
                digits[count++] = '0';
                ++point;
            }
            ++digits[count - 1];
        }
        Normalize();
    }

    // Adds the digits in [from, to), with zeros on both sides of those that are held.
    void AppendSlice(std::string& text, int from, int to) const {
        for (int i = from; i < to; ++i) text += At(i);
    }
};

struct Layout {
    int minIntegerDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
};

void AppendFixed(std::string& text, Decimal number, Layout layout, std::string_view prefix = {}) {
    // Rounding comes before the sign is written, because it can turn a negative number into plain
    // zero.
    number.RoundToDigits(number.point + layout.maxDecimals);

    if (number.negative) text += '-';
    text += prefix;
    const std::size_t integerStart = text.size();
    // The start goes below 0 when the number has fewer integer digits than the layout asks for,
    // and AppendSlice fills those places with zeros: 5 with three digits reads from -2 to 1,
    // "005".
    number.AppendSlice(text, std::min(0, number.point - layout.minIntegerDigits), number.point);
    // Works from the right and counts from integerStart, so sign and prefix do not shift the
    // groups: 1234567 becomes 1234,567 and then 1,234,567.
    if (layout.thousands)
        for (std::size_t end = text.size() - integerStart; end > 3; end -= 3)
            text.insert(integerStart + end - 3, 1, ',');

    // Normalize has already dropped trailing zeros, so decimals beyond the minimum show only as
    // far as digits are held.
    const int decimals = std::max(layout.minDecimals, number.Count() - number.point);
    if (decimals > 0) {
        text += '.';
        number.AppendSlice(text, number.point, number.point + decimals);
    }
}

std::string WriteFixed(const Decimal& number, Layout layout) {
    std::string text;
    AppendFixed(text, number, layout);
    return text;
}

std::string WriteExponential(Decimal number, int minDecimals, int maxDecimals, char mark, int exponentDigits) {
    number.RoundToDigits(maxDecimals + 1);
    // Read after rounding, which can raise it: 9.996 with two decimals becomes 1.00E+001. Point is
    // then set to 1 to leave one digit before the decimal point.
    const int exponent = number.Exponent();
    number.point = 1;
    std::string text;
    AppendFixed(text, number, {1, minDecimals, maxDecimals});
    fmt::format_to(std::back_inserter(text), "{}{:+0{}}", mark, exponent, exponentDigits + 1);
    return text;
}

std::string WriteGeneral(Decimal number, int precision, char mark) {
    // Rounding first lets a carry change the choice of notation: 999999.5 at precision 6 becomes
    // 1E+06.
    number.RoundToDigits(precision);
    if (number.Exponent() < -4 || number.Exponent() >= precision)
        return WriteExponential(number, 0, precision, mark, 2);
    return WriteFixed(number, {1, 0, precision + 4});
}

std::string WritePicture(Decimal number, std::string_view picture) {
    const std::size_t begin = picture.find_first_of("0#.");
    if (begin == std::string_view::npos) return std::string(picture);
    // The number part is one unbroken run of these characters; what stands before and after it is
    // copied as literal text.
    const std::size_t end = std::min(picture.find_first_not_of("0#.,", begin), picture.size());

    const std::string_view body = picture.substr(begin, end - begin);
    const std::string_view whole = body.substr(0, body.find('.'));
    const std::string_view fraction = body.substr(std::min(whole.size() + 1, body.size()));
    const auto places = [](std::string_view part) {
        return static_cast<int>(std::ssize(part) - std::ranges::count(part, ','));
    };

    Layout layout;
    // Leading '#' places are optional and only those from the first '0' on are forced: "#,##0"
    // asks for one digit, "#" for none.
    layout.minIntegerDigits = places(Strings::TrimStart(whole, "#,"));
    layout.minDecimals = places(Strings::TrimEnd(fraction, "#"));
    layout.maxDecimals = places(fraction);
    layout.thousands = Strings::Contains(whole, ",");
    if (Strings::Contains(picture, "%")) number.point += 2;
    std::string text;
    // The leading text goes in as a prefix so that the minus sign comes before it.
    AppendFixed(text, number, layout, picture.substr(0, begin));
    text += picture.substr(end);
    return text;
}

struct StandardFormat {
    char letter = 0;
    bool upperCase = true;
    std::optional<int> precision;
};

// The letter is 0 for a picture.
StandardFormat ReadStandardFormat(std::string_view format) {
    if (format.empty()) return {'G', true, std::nullopt};
    // One letter and at most two digits make a standard format; all else is a picture.
    if (!Strings::IsAsciiLetter(format.front()) || format.size() > 3 ||
        !std::ranges::all_of(format.substr(1), Strings::IsDigit))
        return {};
    const char first = format.front();
    const char letter = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
    return {letter, letter == first, NumberFormat::TryParseInt(format.substr(1))};
}

std::string Write(Decimal number, std::string_view format, int defaultPrecision) {
    const auto [letter, upperCase, precision] = ReadStandardFormat(format);
    const int decimals = precision.value_or(2);
    const char mark = upperCase ? 'E' : 'e';
    switch (letter) {
        case 'F':
        case 'N': return WriteFixed(number, {1, decimals, decimals, letter == 'N'});
        case 'D': return WriteFixed(number, {std::max(precision.value_or(1), 1)});
        case 'P': number.point += 2; return WriteFixed(number, {1, decimals, decimals, true}) + " %";
        case 'E': return WriteExponential(number, precision.value_or(6), precision.value_or(6), mark, 3);
        // A precision of 0 counts as none given.
        case 'G': return WriteGeneral(number, precision.value_or(0) > 0 ? *precision : defaultPrecision, mark);
        // Precision is at least the number of digits held, so nothing is rounded away.
        case 'R': return WriteGeneral(number, std::max(defaultPrecision, number.Count()), 'E');
        default: return WritePicture(number, format);
    }
}

template <typename T>
std::string WriteReal(T value, std::string_view format, int defaultPrecision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    char buffer[32];
    // Without a precision, to_chars writes the fewest digits that read back as the same T, so a
    // float 0.1 stays 0.1 and does not show its binary error.
    char* end = std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific).ptr;
    return Write(Decimal::FromScientific({buffer, end}), format, defaultPrecision);
}

std::string WriteInteger(bool negative, std::uint64_t bits, std::string_view format) {
    const StandardFormat standard = ReadStandardFormat(format);
    if (standard.letter == 'X') {
        const std::string text = fmt::format("{:0{}x}", bits, standard.precision.value_or(1));
        return standard.upperCase ? Strings::ToUpper(text) : text;
    }
    // Unsigned subtraction wraps, which gives the right magnitude even for the lowest 64-bit
    // value, whose signed negation would overflow. Twenty digits keep every 64-bit integer whole
    // under G.
    return Write(Decimal::FromInteger(negative, negative ? 0 - bits : bits), format, 20);
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
    text = Strings::Trim(text);
    // from_chars refuses a leading plus, so it is removed here; "+-5" is left alone, or it would
    // read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <typename T>
std::optional<T> ParseReal(std::string_view text, NumberFormat::Thousands thousands) {
    std::string plain(Strings::Trim(text));
    const std::size_t comma = plain.find(',');
    // Commas are dropped only if the first follows a digit and the last comes before any point or
    // exponent. "1,234.5" reads as 1234.5, while "1.5,2" keeps its comma and fails. Group sizes
    // are not checked.
    if (thousands == NumberFormat::Thousands::Allow && comma != std::string::npos && comma > 0 &&
        Strings::IsDigit(plain[comma - 1]) && plain.rfind(',') < plain.find_first_of(".eE"))
        std::erase(plain, ',');

    // The standard parser also takes "inf" and "nan(...)" in any case, which would turn plain words into numbers.
    const std::optional<T> value = Parse<T>(plain);
    if (value && !std::isfinite(*value) && plain != "NaN" && !plain.ends_with("Infinity")) return std::nullopt;
    return value;
}
}  // namespace

namespace NumberFormat {
std::string Format(double value, std::string_view format) { return WriteReal(value, format, DoublePrecision); }

std::string Format(float value, std::string_view format) { return WriteReal(value, format, FloatPrecision); }

std::string Format(std::int64_t value, std::string_view format) {
    return format.empty() ? std::to_string(value) : WriteInteger(value < 0, static_cast<std::uint64_t>(value), format);
}

std::string Format(std::uint64_t value, std::string_view format) {
    return format.empty() ? std::to_string(value) : WriteInteger(false, value, format);
}

std::optional<int> TryParseInt(std::string_view text) { return Parse<int>(text); }

std::optional<std::int64_t> TryParseLong(std::string_view text) { return Parse<std::int64_t>(text); }

std::optional<std::uint64_t> TryParseULong(std::string_view text) { return Parse<std::uint64_t>(text); }

std::optional<float> TryParseFloat(std::string_view text, Thousands thousands) {
    return ParseReal<float>(text, thousands);
}

std::optional<double> TryParseDouble(std::string_view text, Thousands thousands) {
    return ParseReal<double>(text, thousands);
}
}  // namespace NumberFormat
