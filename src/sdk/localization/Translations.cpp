#include "sdk/localization/Translations.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/JsonMapping.h"

namespace Helvanta::Localization {

DESCRIBE(Translations) {
    type.Field("defaultLanguage", &Translations::defaultLanguage)
        .Field("forceDefaultLanguage", &Translations::forceDefaultLanguage)
        .Field("returnDebugInfoInLocalizedStrings", &Translations::returnDebugInfoInLocalizedStrings)
        .Field("languages", &Translations::_languages);
}

Translations::Translations() {
    Guarded("Localization", [this] { FromJsonContent("texts/localization.json", *this); });
}

std::vector<const ILanguage*> Translations::Languages() const {
    std::vector<const ILanguage*> supported;
    for (const Language& language : _languages)
        if (language.Supported()) supported.push_back(&language);
    return supported;
}

const Language* Translations::FindLanguage(std::string_view name) const {
    for (const Language& language : _languages)
        if (language.Supported() && Strings::EqualsIgnoreCase(language.Name(), name)) return &language;
    return nullptr;
}

const std::string* Translations::FindText(std::string_view key, std::string_view languageName) {
    const Language* language = FindLanguage(languageName);
    if (!language) return nullptr;

    const auto [entry, isNew] = _tablesByLanguage.try_emplace(language->Name());
    Table& table = entry->second;
    if (isNew) table = ReadTables(*language);
    const auto text = table.find(key);
    return text == table.end() ? nullptr : &text->second;
}

Translations::Table Translations::ReadTables(const Language& language) {
    Table merged;
    for (const std::string& path : Content::List("texts/" + language.Folder(), ".json")) {
        Table table;
        Guarded("Localization", [&] { FromJsonContent(path, table); });
        for (const auto& [key, text] : table) {
            if (merged.try_emplace(key, text).first->second != text)
                EngineLog::Warning(path + ": the key '" + key + "' has another text in an earlier table");
        }
    }
    return merged;
}

}  // namespace Helvanta::Localization
