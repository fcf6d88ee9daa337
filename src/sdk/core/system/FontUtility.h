#pragma once

#include <string_view>

struct Font;

// Checks that a font can show a text.
namespace Helvanta::Utility::FontUtility {

// The game's default font until another is set.
Font& DefaultFont();
void SetDefaultFont(Font& font);

// Fallback fonts count. Line breaks, tabs, the no-break space and the typographic apostrophe always pass.
bool FontHasCharacter(const Font& font, char32_t character);
// The font if it can show the text; otherwise the default font, after a warning. Emoji are not checked.
Font& ValidateText(Font& font, std::string_view text);

}  // namespace Helvanta::Utility::FontUtility
