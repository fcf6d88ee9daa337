#include "sdk/localization/LocalizationService.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/log/LoggerConfigurator.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/data/IDataService.h"
#include "sdk/localization/Translations.h"

namespace Helvanta::Localization {

DESCRIBE(LocalizationService) {}

void LocalizationService::Register() {
    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<ILocalizationService>({.typeKey = "localizationServiceType",
                                                .defaultType = "Helvanta.Localization.LocalizationService",
                                                .failsCore = true});
    services.AddService<LocalizationService>(
        {.required = ServicesOf<>(),
         .after = ServicesOf<FilteredLoggerConfigurator::ILoggerConfiguratorService, Data::IDataService>()});
}

std::vector<const ILanguage*> LocalizationService::GetAllLanguages() const {
    return Engine::Get<Translations>().Languages();
}

const ILanguage* LocalizationService::GetLanguage(std::string_view name) const {
    return Engine::Get<Translations>().FindLanguage(name);
}

void LocalizationService::SetActiveLanguage(const ILanguage* language) {
    if (!language) {
        Exceptions::Throw(std::invalid_argument(
            "Language to set is null, or the used language identifier is incorrect and the language is not defined in "
            "Config"));
    } else if (std::ranges::count(GetAllLanguages(), language) == 0) {
        Log::WarningFormat("Attempting to set language '{0}' but it is not defined in Config", language->Name());
    } else if (std::exchange(_activeLanguage, language) != language) {
        _languageChanged(language);
    }
}

bool LocalizationService::TryGetString(std::string_view key, const ILanguage* language, std::string& text) const {
    Translations& translations = Engine::Get<Translations>();
    const auto fail = [&](const std::string& reason) {
        text = translations.returnDebugInfoInLocalizedStrings ? reason + std::string(key) : std::string(key);
        return false;
    };

    if (key.empty()) return fail("key is empty");
    if (!language) {
        Log::Warning("Language passed to 'TryGetString' is null.");
        return fail("language is null / ");
    }
    const std::string* found = translations.FindText(key, language->Name());
    if (!found) {
        Log::WarningFormat("Key '{0}' not found in localization data for '{1}'", key, language->Name());
        return fail("key not found in lang " + language->Name() + " / ");
    }
    text = *found;
    return true;
}

void LocalizationService::OnInitialize() {
    const Translations& translations = Engine::Get<Translations>();
    const std::string device = Language::SystemLanguageName();
    const std::string wanted =
        translations.forceDefaultLanguage || device == "Unknown" ? translations.defaultLanguage : device;
    Log::InfoFormat("Resolved initial language identifier: '{0}'.", wanted);

    for (const std::string& name : {wanted, translations.defaultLanguage, std::string("english")})
        if (!_activeLanguage) _activeLanguage = GetLanguage(name);
    if (!_activeLanguage) throw std::runtime_error("No language is configured");
}

}  // namespace Helvanta::Localization
