/*
 * Splits, trims, pads, formats and recases UTF-8 text. DecodeNext and AppendUtf8 translate between
 * bytes and code points, and whatever counts or recases characters is built on them, while
 * searching, splitting and trimming compare bytes. FormatList copies a pattern and hands what
 * stands between braces to FillPlaceholder; a placeholder that cannot be filled stays in the
 * result as text.
 */
#include "engine/core/Strings.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Utf8.h"

namespace {
constexpr std::size_t NotFound = std::string_view::npos;
constexpr char32_t ReplacementCharacter = 0xFFFD;

// Capitals from first to last, every step-th code point, whose small letters lie the distance further on.
struct CaseRange {
    char32_t first;
    char32_t last;
    char32_t step;
    int distance;
};

// With a step of 2, capitals and small letters alternate, as in 0x100 and 0x101. The distance may
// be negative: 0x178 has its small letter at 0xFF, which is 121 lower. Code points that fit no
// range keep their value.
constexpr CaseRange CaseRanges[] = {
    {'A', 'Z', 1, 32},     {0xC0, 0xD6, 1, 32},   {0xD8, 0xDE, 1, 32},     {0x100, 0x12E, 2, 1}, {0x132, 0x136, 2, 1},
    {0x139, 0x147, 2, 1},  {0x14A, 0x176, 2, 1},  {0x178, 0x178, 1, -121}, {0x179, 0x17D, 2, 1}, {0x391, 0x3A1, 1, 32},
    {0x3A3, 0x3AB, 1, 32}, {0x400, 0x40F, 1, 80}, {0x410, 0x42F, 1, 32},   {0x490, 0x4BE, 2, 1},
};

char32_t Shifted(char32_t codePoint, int distance) {
    return static_cast<char32_t>(static_cast<int>(codePoint) + distance);
}

char32_t ChangeCase(char32_t codePoint, bool toUpper) {
    for (const CaseRange& range : CaseRanges) {
        // For upper case, the candidate capital is computed first and then tested: 'a' is 97, and
        // 97 - 32 gives 65, which lies in the first range. A shift below zero wraps to a huge
        // value that fits no range.
        const char32_t capital = toUpper ? Shifted(codePoint, -range.distance) : codePoint;
        if (capital >= range.first && capital <= range.last && (capital - range.first) % range.step == 0)
            return toUpper ? capital : Shifted(capital, range.distance);
    }
    return codePoint;
}

std::string ChangeCase(std::string_view text, bool toUpper) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t position = 0; position < text.size();)
        Strings::AppendUtf8(result, ChangeCase(Strings::DecodeNext(text, position), toUpper));
    return result;
}

template <typename Find>
std::vector<std::string> SplitAt(std::string_view text, Find find, std::size_t separatorSize, Strings::Empty empty) {
    std::vector<std::string> parts;
    while (true) {
        // An empty separator would be found at 0 forever without shortening the text, so it yields
        // the whole text as one part.
        const std::size_t end = separatorSize > 0 ? find(text) : NotFound;
        const std::string_view part = text.substr(0, end);
        // Splitting "a,,b" at commas gives "a", "" and "b" with Keep, and otherwise just "a" and
        // "b".
        if (!part.empty() || empty == Strings::Empty::Keep) parts.emplace_back(part);
        if (end == NotFound) return parts;
        text.remove_prefix(end + separatorSize);
    }
}

// Fills the inside of one pair of braces: "index[,width][:format]".
std::optional<std::string> FillPlaceholder(std::string_view placeholder, std::span<const Strings::Argument> arguments) {
    constexpr int maxWidth = 1000;
    const std::size_t colon = placeholder.find(':');
    const std::string_view head = placeholder.substr(0, colon);
    const std::size_t comma = head.find(',');
    const std::optional<int> index = NumberFormat::TryParseInt(head.substr(0, comma));
    // For "0,-8:F2" the index is 0, the width -8 and the format "F2". No comma means width 0,
    // which pads nothing, whereas a width that does not parse rejects the placeholder.
    const std::optional<int> width = comma == NotFound ? 0 : NumberFormat::TryParseInt(head.substr(comma + 1));
    if (!index || *index < 0 || *index >= std::ssize(arguments) || !width || *width < -maxWidth || *width > maxWidth)
        return std::nullopt;

    const std::string_view format = colon == NotFound ? std::string_view() : placeholder.substr(colon + 1);
    const std::string text = arguments[static_cast<std::size_t>(*index)].ToString(format);
    const auto length = static_cast<std::size_t>(std::abs(*width));
    // A negative width puts the padding on the right, a positive one on the left.
    return *width < 0 ? Strings::PadRight(text, length) : Strings::PadLeft(text, length);
}
}  // namespace

namespace Strings {
std::vector<std::string> Split(std::string_view text, char separator, Empty empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, Empty empty) {
    return SplitAt(text, [&](std::string_view rest) { return rest.find(separator); }, separator.size(), empty);
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, Empty empty) {
    return SplitAt(text, [&](std::string_view rest) { return rest.find_first_of(separators); }, 1, empty);
}

std::string Join(std::string_view separator, std::span<const std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        // Compares addresses, not contents, so that only the first element goes without a
        // separator, even if others equal it.
        if (&part != parts.data()) text += separator;
        text += part;
    }
    return text;
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string_view TrimStart(std::string_view text, std::string_view characters) {
    // If every character is trimmed, the search gives npos, which substr would reject by throwing;
    // the minimum turns it into the end of the text.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    // If nothing remains, npos + 1 wraps around to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` leaves the text as it is, because the split then finds no separator.
    return Join(to, Split(text, from));
}

std::string PadLeft(std::string_view text, std::size_t length, char padding) {
    // The minimum keeps the unsigned subtraction from wrapping when the text is already longer:
    // length 3 with 5 code points gives 3 - 3, no padding.
    return std::string(length - std::min(length, Length(text)), padding).append(text);
}

std::string PadRight(std::string_view text, std::size_t length, char padding) {
    return std::string(text).append(length - std::min(length, Length(text)), padding);
}

bool IsBlank(std::string_view text) { return TrimStart(text).empty(); }

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != NotFound; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Both letters of each pair in CaseRanges take equally many bytes, so valid texts of different
    // sizes cannot match.
    if (a.size() != b.size()) return false;
    const auto ascii = [](std::string_view text) {
        return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    // Header names and schemes, which are ASCII, compare without the two lower-case copies.
    if (ascii(a) && ascii(b)) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
    }
    return ToLower(a) == ToLower(b);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::string ToUpper(std::string_view text) { return ChangeCase(text, true); }

std::string ToLower(std::string_view text) { return ChangeCase(text, false); }

// Needs position to be inside the text. It moves past the whole sequence on success, but only past
// the lead byte on failure, so decoding resumes at the very next byte and loops over it always
// advance.
char32_t DecodeNext(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) return lead;

    const std::size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (lead < 0xC0 || lead > 0xF4 || text.size() - position < following) return ReplacementCharacter;

    // Keeps the payload bits of the lead: five, four or three for one, two or three following
    // bytes. For C3 A9, the lead gives 3, and 3 << 6 | 0x29 is 0xE9.
    char32_t codePoint = lead & (0x3Fu >> following);
    for (const char byte : text.substr(position, following)) {
        if ((byte & 0xC0) != 0x80) return ReplacementCharacter;
        codePoint = codePoint << 6 | static_cast<char32_t>(byte & 0x3F);
    }

    constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // Rejects values written in more bytes than they need, such as C0 80 for 0, along with
    // surrogates and anything beyond the Unicode range.
    if (codePoint < smallest[following] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return ReplacementCharacter;
    position += following;
    return codePoint;
}

bool IsUtf8(std::string_view text) {
    constexpr std::string_view encodedReplacement = "\xEF\xBF\xBD";
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        // The replacement character may also stand in the text itself, so only its three actual
        // bytes tell it from a decoding failure.
        if (DecodeNext(text, position) == ReplacementCharacter && text.substr(start, 3) != encodedReplacement)
            return false;
    }
    return true;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string result;
    for (std::size_t position = 0; position < text.size();) result += DecodeNext(text, position);
    return result;
}

std::string ToUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t codePoint : text) AppendUtf8(result, codePoint);
    return result;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = ReplacementCharacter;

    constexpr char32_t leads[] = {0, 0xC0, 0xE0, 0xF0};
    int following = codePoint < 0x80 ? 0 : codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    // For 0xE9 one byte follows: the lead is 0xC0 | 3, or C3, and the loop then appends 0x80 |
    // 0x29, or A9.
    text += static_cast<char>(leads[following] | codePoint >> (6 * following));
    while (following-- > 0) text += static_cast<char>(0x80 | (codePoint >> (6 * following) & 0x3F));
}

std::size_t Length(std::string_view text) {
    std::size_t length = 0;
    // Counts each byte that fails to decode as one character.
    for (std::size_t position = 0; position < text.size(); ++length) DecodeNext(text, position);
    return length;
}

std::string_view Truncate(std::string_view text, std::size_t length) {
    std::size_t position = 0;
    for (; length > 0 && position < text.size(); --length) DecodeNext(text, position);
    // The cut falls where a decoding step ended, so it never splits a valid sequence; a shorter
    // text comes back whole.
    return text.substr(0, position);
}

std::string FormatList(std::string_view pattern, std::span<const Argument> arguments) {
    std::string text;
    text.reserve(pattern.size());
    while (!pattern.empty()) {
        // Plain text up to the next brace goes over in one piece.
        if (const std::size_t brace = pattern.find_first_of("{}"); brace != 0) {
            const std::string_view plain = pattern.substr(0, brace);
            text += plain;
            pattern.remove_prefix(plain.size());
            continue;
        }
        std::size_t used = pattern.starts_with("{{") || pattern.starts_with("}}") ? 2 : 1;
        // Only a single opening brace with a closing one after it can start a placeholder. A
        // doubled brace consumes two characters and writes one.
        const std::size_t close = used == 1 && pattern.front() == '{' ? pattern.find('}') : NotFound;
        if (const auto filled =
                close == NotFound ? std::nullopt : FillPlaceholder(pattern.substr(1, close - 1), arguments)) {
            text += *filled;
            // With "{0,5}" and the argument text "ab", close is 4, the inside is "0,5", three
            // spaces and "ab" are written, and 5 characters are consumed.
            used = close + 1;
        } else {
            // After a failed placeholder only its opening brace is copied, and the rest is scanned
            // again as pattern.
            text += pattern.front();
        }
        pattern.remove_prefix(used);
    }
    return text;
}

std::string FormatList(std::string_view pattern, std::span<const std::string> arguments) {
    // The temporary vector lives until the call returns, which is as long as the span over it is
    // needed.
    return FormatList(pattern, std::vector<Argument>(arguments.begin(), arguments.end()));
}
}  // namespace Strings
