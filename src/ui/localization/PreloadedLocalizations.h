#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/settings/ASetting.h"

struct PreloadedKeyLocale {
    REFLECTED_RECORD(PreloadedKeyLocale);
    std::string key, value;
};

struct PreloadedLanguageLocale {
    REFLECTED_RECORD(PreloadedLanguageLocale);
    std::string languageName;
    std::vector<PreloadedKeyLocale> values;
};

// The few texts that the loading screen and the start-up errors need before the SDK runs.
// Content lists their keys; the texts themselves are copied from the ordinary tables.
class PreloadedLocalizations : public ASetting {
    REFLECTED(PreloadedLocalizations);

    void Init() override;

    // Empty for a key that is not preloaded. English stands in for an unknown language or an untranslated text.
    std::string GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view languageName) const;

    std::vector<std::string> keysToLocalize;
    std::vector<PreloadedLanguageLocale> preloadedLocalizations;

private:
    const PreloadedLanguageLocale* FindLanguage(std::string_view languageName) const;
};
