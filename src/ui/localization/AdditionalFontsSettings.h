#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/settings/ASetting.h"

struct AdditionalFont {
    REFLECTED_RECORD(AdditionalFont);
    std::string fontName;
    std::string languageId;
};

// Puts a fallback font behind the main one for languages whose script that lacks.
// Fonts go by their names in content/fonts.json.
class AdditionalFontsSettings : public ASetting {
    REFLECTED(AdditionalFontsSettings);

    // Changes nothing for a language that needs no font of its own.
    void TryLoadLanguageFont(std::string_view languageId);
    void ClearLoadedFonts();

private:
    void SetFallbacks(std::vector<std::string> fonts);

    std::string _mainFontAsset;
    std::vector<AdditionalFont> _fallbackFonts;
    // Always there, because the language menu names each language in its own script.
    std::vector<std::string> _settingsWindowFallbackFonts;
};
