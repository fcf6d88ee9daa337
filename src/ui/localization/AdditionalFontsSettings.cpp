/*
 * Swaps the fallback list of the main font to suit a language. TryLoadLanguageFont puts the
 * language's font ahead of the settings window fonts, and ClearLoadedFonts goes back to those
 * alone. Both end in SetFallbacks, which replaces the whole list.
 */
#include "ui/localization/AdditionalFontsSettings.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/text/FontLibrary.h"

DESCRIBE(AdditionalFont) {
    type.Field("fontName", &AdditionalFont::fontName).Field("languageId", &AdditionalFont::languageId);
}

DESCRIBE(AdditionalFontsSettings) {
    type.Base<ASetting>()
        .Field("mainFontAsset", &AdditionalFontsSettings::_mainFontAsset)
        .Field("fallbackFonts", &AdditionalFontsSettings::_fallbackFonts)
        .Field("settingsWindowFallbackFonts", &AdditionalFontsSettings::_settingsWindowFallbackFonts);
}

void AdditionalFontsSettings::TryLoadLanguageFont(std::string_view languageId) {
    const auto entry = std::ranges::find(_fallbackFonts, languageId, &AdditionalFont::languageId);
    if (entry == _fallbackFonts.end()) return;
    if (!Engine::Get<FontLibrary>().FindFont(entry->fontName)) return SetFallbacks({});

    // Working on a copy keeps the configured list unchanged, so the fonts of successive languages
    // do not pile up.
    std::vector<std::string> fonts = _settingsWindowFallbackFonts;
    fonts.insert(fonts.begin(), entry->fontName);
    SetFallbacks(std::move(fonts));
}

void AdditionalFontsSettings::ClearLoadedFonts() { SetFallbacks(_settingsWindowFallbackFonts); }

void AdditionalFontsSettings::SetFallbacks(std::vector<std::string> fonts) {
    // If the main font is not found, the new list is simply dropped.
    if (Font* mainFont = Engine::Get<FontLibrary>().FindFont(_mainFontAsset)) mainFont->fallbacks = std::move(fonts);
}
