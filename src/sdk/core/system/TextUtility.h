#pragma once

#include <string>
#include <string_view>

#include "engine/core/reflection/Enum.h"

namespace Helvanta::Utility {

enum class TextCaseFormat { Raw, UpperCase, LowerCase, SentenceCase, TitleCase };
DESCRIBE_ENUM(TextCaseFormat, Raw, UpperCase, LowerCase, SentenceCase, TitleCase);

// The case and the direction of texts that players read. Plainer operations are in Strings.
namespace TextUtility {

std::string ToCase(std::string_view text, TextCaseFormat format);
// Also trims the text.
std::string ToSentenceCase(std::string_view text, char delimiter = '.');
std::string ToTitleCase(std::string_view text);
std::string RemoveWhitespaces(std::string_view text);

// Whether it is a letter of a right-to-left script, or the right-to-left mark.
bool IsCharacterRAndAlCat(char32_t character);
bool IsAnyCharacterRightToLeft(std::string_view text);

}  // namespace TextUtility
}  // namespace Helvanta::Utility
