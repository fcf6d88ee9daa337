#include "sdk/localization/Language.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/reflection/Describe.h"

namespace Helvanta::Localization {

namespace {

struct Culture {
    std::string_view languageName, code;
};

constexpr Culture Cultures[] = {
    {"Arabic", "ar-SA"},
    {"ChineseSimplified", "zh-CN"},
    {"ChineseTraditional", "zh-HK"},
    {"Danish", "da-DK"},
    {"Dutch", "nl-NL"},
    {"English", "en-US"},
    {"Finnish", "fi-FI"},
    {"French", "fr-FR"},
    {"German", "de-DE"},
    {"Hindi", "hi-IN"},
    {"Indonesian", "id-ID"},
    {"Italian", "it-IT"},
    {"Japanese", "ja-JP"},
    {"Korean", "ko-KR"},
    {"Malay", "ms-MY"},
    {"Norwegian", "nb-NO"},
    {"Polish", "pl-PL"},
    {"Portuguese", "pt-PT"},
    {"Russian", "ru-RU"},
    {"Spanish", "es-ES"},
    {"Swedish", "sv-SE"},
    {"Thai", "th-TH"},
    {"Turkish", "tr-TR"},
    {"Vietnamese", "vi-VN"},
};

}  // namespace

DESCRIBE(Language) {
    type.Field("name", &Language::_name)
        .Field("translatedName", &Language::_translatedName)
        .Field("folder", &Language::_folder)
        .Field("rightToLeft", &Language::_rightToLeft)
        .Field("supported", &Language::_supported);
}

std::string Language::SystemLanguageName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* locale = std::getenv(variable); locale && *locale) return NameOfLocale(locale);
    return "Unknown";
}

std::string Language::NameOfLocale(std::string_view locale) {
    for (const std::string_view traditional : {"zh_TW", "zh_HK", "zh_MO"})
        if (locale.starts_with(traditional)) return "ChineseTraditional";

    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    const auto culture =
        std::ranges::find(Cultures, language, [](const Culture& each) { return each.code.substr(0, 2); });
    return std::string(culture == std::end(Cultures) ? "Unknown" : culture->languageName);
}

std::string Language::CultureInfo() const {
    const auto culture = std::ranges::find(Cultures, _name, &Culture::languageName);
    return std::string(culture == std::end(Cultures) ? "" : culture->code);
}

}  // namespace Helvanta::Localization
