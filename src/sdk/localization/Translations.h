#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/localization/Language.h"

namespace Helvanta::Localization {

// What content/texts holds: the languages and flags of localization.json, and each language's tables, merged.
// One per engine, so that the languages outlive a restart of the SDK. A language's tables are read on first use.
class Translations {
    REFLECTED_RECORD(Translations);

    Translations();

    // Only supported languages are found; names are compared ignoring case.
    std::vector<const ILanguage*> Languages() const;
    const Language* FindLanguage(std::string_view name) const;
    // None if the language lacks the key.
    const std::string* FindText(std::string_view key, std::string_view languageName);

    std::string defaultLanguage;
    // Starts in the default language whatever the device is set to.
    bool forceDefaultLanguage = false;
    // A failed lookup says why, in place of the bare key.
    bool returnDebugInfoInLocalizedStrings = false;

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    static Table ReadTables(const Language& language);

    std::vector<Language> _languages;
    std::map<std::string, Table> _tablesByLanguage;
};

}  // namespace Helvanta::Localization
