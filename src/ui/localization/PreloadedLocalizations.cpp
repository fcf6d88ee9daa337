/*
 * Keeps the texts of a chosen set of keys for each language, so that GetString can answer without
 * consulting Translations. Init adds the languages that the stored data lacks. GetString then
 * reads the entry of the language in use and turns to English where a text is empty.
 */
#include "ui/localization/PreloadedLocalizations.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/localization/Translations.h"
#include "ui/localization/Localize.h"

namespace {

bool SameLanguage(std::string_view first, std::string_view second) {
    // Case and spaces are ignored, so "Chinese Simplified" matches "chinesesimplified".
    return Strings::EqualsIgnoreCase(Strings::Replace(first, " ", ""), Strings::Replace(second, " ", ""));
}

}  // namespace

DESCRIBE(PreloadedKeyLocale) { type.Field("key", &PreloadedKeyLocale::key).Field("value", &PreloadedKeyLocale::value); }

DESCRIBE(PreloadedLanguageLocale) {
    type.Field("languageName", &PreloadedLanguageLocale::languageName)
        .Field("values", &PreloadedLanguageLocale::values);
}

DESCRIBE(PreloadedLocalizations) {
    type.Base<ASetting>()
        .Field("keysToLocalize", &PreloadedLocalizations::keysToLocalize)
        .Field("preloadedLocalizations", &PreloadedLocalizations::preloadedLocalizations);
}

void PreloadedLocalizations::Init() {
    auto& translations = Engine::Get<Helvanta::Localization::Translations>();
    for (const ILanguage* language : translations.Languages()) {
        // A language already stored is left as it is, so keys added to keysToLocalize later do not
        // reach its entry.
        if (FindLanguage(language->Name())) continue;
        PreloadedLanguageLocale& entry = preloadedLocalizations.emplace_back(language->Name());
        for (const std::string& key : keysToLocalize) {
            const std::string* text = translations.FindText(key, language->Name());
            // A missing translation is stored as an empty value, which GetString takes as a sign
            // to try English.
            entry.values.push_back({key, text ? *text : ""});
        }
    }
}

std::string PreloadedLocalizations::GetString(std::string_view key) const {
    return GetString(key, Localize::UsedLanguageString());
}

std::string PreloadedLocalizations::GetString(std::string_view key, std::string_view languageName) const {
    if (const PreloadedLanguageLocale* language = FindLanguage(languageName)) {
        const auto entry = std::ranges::find(language->values, key, &PreloadedKeyLocale::key);
        // A key that the entry does not list gives an empty text at once. Only a listed key with
        // an empty value goes on to English.
        if (entry == language->values.end()) return {};
        if (!entry->value.empty()) return entry->value;
    }
    // This check ends the recursion: the inner call passes the default name itself, so it cannot
    // call again.
    return languageName == Localize::DefaultLanguageName ? "" : GetString(key, Localize::DefaultLanguageName);
}

const PreloadedLanguageLocale* PreloadedLocalizations::FindLanguage(std::string_view languageName) const {
    // The first match wins. The pointer leads into the vector, so it must not be kept while
    // entries are added.
    for (const PreloadedLanguageLocale& language : preloadedLocalizations)
        if (SameLanguage(language.languageName, languageName)) return &language;
    return nullptr;
}
