/*
 * Walks a text character by character and gives up the whole font for the default one at the first
 * character it cannot show. The default is kept in one Fallback held by Engine, which
 * SetDefaultFont overwrites and DefaultFont reads.
 */
#include "sdk/core/system/FontUtility.h"

#include "engine/core/Engine.h"
#include "engine/text/FontLibrary.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Utility::FontUtility {
namespace {

// The pointer does not own its font: one given to SetDefaultFont must live as long as it is the
// default.
struct Fallback {
    Font* font = Engine::Get<FontLibrary>().FindFont("");
};

}  // namespace

Font& DefaultFont() {
    Font* font = Engine::Get<Fallback>().font;
    if (!font) throw std::runtime_error("The default font is not installed");
    return *font;
}

void SetDefaultFont(Font& font) { Engine::Get<Fallback>().font = &font; }

bool FontHasCharacter(const Font& font, char32_t character) {
    constexpr std::u32string_view alwaysAccepted = U"\t\n\r\x7F\u00A0\u2019";
    return alwaysAccepted.find(character) != alwaysAccepted.npos || Engine::Get<FontLibrary>().FaceFor(font, character);
}

Font& ValidateText(Font& font, std::string_view text) {
    for (const char32_t character : Strings::ToUtf32(text)) {
        // Characters beyond U+FFFF, such as U+1F600, pass unchecked.
        if (character > 0xFFFF || FontHasCharacter(font, character)) continue;
        Log::WarningFormat("Unsupported character {0} ({1}) in text \"{2}\"", Strings::ToUtf8({&character, 1}),
                           static_cast<int>(character), text);
        // The default font is not itself checked against the text.
        return DefaultFont();
    }
    return font;
}

}  // namespace Helvanta::Utility::FontUtility
