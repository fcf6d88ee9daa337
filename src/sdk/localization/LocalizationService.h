#pragma once

#include "sdk/localization/ILocalizationService.h"

namespace Helvanta::Localization {

// Serves the translations of content/texts. It starts in the language of the device if that is on offer.
class LocalizationService : public CoreService, public ILocalizationService {
    REFLECTED(LocalizationService);

    using ILocalizationService::SetActiveLanguage;
    using ILocalizationService::TryGetString;

    // Announces it to the core.
    static void Register();

    std::vector<const ILanguage*> GetAllLanguages() const override;
    const ILanguage* GetLanguage(std::string_view name) const override;

    const ILanguage* ActiveLanguage() const override { return _activeLanguage; }
    void SetActiveLanguage(const ILanguage* language) override;
    const Event<const ILanguage*>& LanguageChanged() const override { return _languageChanged; }

    bool TryGetString(std::string_view key, const ILanguage* language, std::string& text) const override;

private:
    void OnInitialize() override;
    void OnDeinitialize() override { _activeLanguage = nullptr; }

    const ILanguage* _activeLanguage = nullptr;
    Event<const ILanguage*> _languageChanged;
};

}  // namespace Helvanta::Localization
