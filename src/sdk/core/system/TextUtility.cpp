/*
 * Changes the case of texts, strips white space and detects right-to-left characters. ToCase picks
 * the conversion by format. Title case, white space and direction are handled on decoded code
 * points, so that a letter of several bytes is judged as a whole; sentence case cuts the UTF-8
 * text at a one-byte delimiter.
 */
#include "sdk/core/system/TextUtility.h"

#include "engine/core/Strings.h"

namespace Helvanta::Utility::TextUtility {
namespace {

std::string Capitalized(std::string_view text) {
    const std::string_view first = Strings::Truncate(text, 1);
    // The rest begins after first.size() bytes and not after one, since a letter can take several
    // bytes in UTF-8.
    return Strings::ToUpper(first) + Strings::ToLower(text.substr(first.size()));
}

bool IsWhiteSpace(char32_t character) {
    constexpr std::u32string_view spaces = U" \t\n\v\f\r\x85\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    // U+2000 to U+200A are spaces of various widths. The zero-width space U+200B is not counted.
    return spaces.find(character) != spaces.npos || (character >= 0x2000 && character <= 0x200A);
}

}  // namespace

std::string ToCase(std::string_view text, TextCaseFormat format) {
    switch (format) {
        case TextCaseFormat::Raw: return std::string(text);
        case TextCaseFormat::UpperCase: return Strings::ToUpper(text);
        case TextCaseFormat::LowerCase: return Strings::ToLower(text);
        case TextCaseFormat::SentenceCase: return ToSentenceCase(text);
        case TextCaseFormat::TitleCase: return ToTitleCase(text);
    }
    // Each enumerator returns above, so only a value outside the enumeration gets here.
    throw std::out_of_range("Unsupported TextCaseFormat");
}

std::string ToSentenceCase(std::string_view text, char delimiter) {
    std::vector<std::string> sentences = Strings::Split(Strings::Trim(text), delimiter);
    for (std::string& sentence : sentences) {
        const std::size_t start = sentence.find_first_not_of(Strings::WhiteSpace);
        // The spaces before a sentence are kept and its first letter is raised: "hello WORLD. how
        // ARE you" is cut into "hello WORLD" and " how ARE you", and becomes "Hello world. How are
        // you". A blank piece becomes empty.
        sentence = start == sentence.npos ? "" : sentence.substr(0, start) + Capitalized(sentence.substr(start));
    }
    return Strings::Join({&delimiter, 1}, sentences);
}

std::string ToTitleCase(std::string_view text) {
    std::string title;
    bool inWord = false;
    for (const char32_t character : Strings::ToUtf32(text)) {
        const std::string letter = Strings::ToUtf8({&character, 1});
        title += inWord ? Strings::ToLower(letter) : Strings::ToUpper(letter);
        const bool isApostrophe = character == U'\'' || character == U'\u2019';
        // A character with distinct upper and lower forms is a letter and continues the word; ß
        // counts whatever its upper form is. An apostrophe leaves the state alone, so "don't"
        // becomes "Don't" and not "Don'T". A digit ends the word: "3d" becomes "3D".
        if (!isApostrophe) inWord = Strings::ToUpper(letter) != Strings::ToLower(letter) || character == U'ß';
    }
    return title;
}

std::string RemoveWhitespaces(std::string_view text) {
    // Decoded first, because single bytes would mislead: 0x85 is a space as a code point, but also
    // the second byte of "Å" in UTF-8.
    std::u32string characters = Strings::ToUtf32(text);
    std::erase_if(characters, IsWhiteSpace);
    return Strings::ToUtf8(characters);
}

bool IsCharacterRAndAlCat(char32_t character) {
    // The scripts' own digits and combining marks have no direction, and are left out.
    constexpr std::pair<char32_t, char32_t> ranges[] = {
        {0x5BE, 0x5BE},    {0x5C0, 0x5C0},   {0x5C3, 0x5C3},   {0x5C6, 0x5C6},   {0x5D0, 0x5F4},   {0x608, 0x608},
        {0x60B, 0x60B},    {0x60D, 0x60D},   {0x61B, 0x64A},   {0x66D, 0x66F},   {0x671, 0x6D5},   {0x6E5, 0x6E6},
        {0x6EE, 0x6EF},    {0x6FA, 0x710},   {0x712, 0x72F},   {0x74D, 0x7A5},   {0x7B1, 0x7EA},   {0x7F4, 0x7F5},
        {0x7FA, 0x7FA},    {0x800, 0x815},   {0x830, 0x858},   {0x85E, 0x88E},   {0x8A0, 0x8C9},   {0x200F, 0x200F},
        {0xFB1D, 0xFB1D},  {0xFB1F, 0xFB28}, {0xFB2A, 0xFD3D}, {0xFD50, 0xFDFC}, {0xFE70, 0xFEFC}, {0x10800, 0x10FFF},
        {0x1E800, 0x1EEBB}};
    // Both ends of a range belong to it. The Hebrew letter U+05D0 opens one, while the Arabic
    // digit U+0661 falls in the gap between 0x64A and 0x66D.
    return std::ranges::any_of(ranges,
                               [=](auto range) { return character >= range.first && character <= range.second; });
}

// One such character is enough, even in a mostly Latin text; an empty text gives false.
bool IsAnyCharacterRightToLeft(std::string_view text) {
    return std::ranges::any_of(Strings::ToUtf32(text), IsCharacterRAndAlCat);
}

}  // namespace Helvanta::Utility::TextUtility
