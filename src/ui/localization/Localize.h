#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/events/GameEvent.h"
#include "framework/settings/ASetting.h"
#include "sdk/localization/Language.h"
#include "ui/localization/TextReplacements.h"

using Helvanta::ILanguage;

// The player has chosen another language.
struct LanguageChangedGameEvent : GameEvent {
    // Every localized label listens.
    static constexpr int MaxListeners = 1000;

    const ILanguage* Language = nullptr;
};

struct KeyAccessedGameEvent : GameEvent {
    explicit KeyAccessedGameEvent(std::string key) : key(std::move(key)) {}

    std::string key;
};

// Where every text that a player reads comes from, and the keeper of the choice of language.
// While the SDK's localization service is not running, texts are in English.
class Localize : public ASetting {
    REFLECTED(Localize);

    static constexpr std::string_view DefaultLanguageName = "English";

    // The text of a key in the active language, else in English, else the key itself.
    static std::string Text(std::string_view key, const TextReplacements& replacements = {});
    static std::string TextRaw(std::string_view key, const TextReplacements& replacements = {});
    // For what may be a key or a finished text, which is then no fault.
    static std::string TextOrItself(std::string_view keyOrText);
    // Whether the tables know it as a key.
    static bool IsKey(std::string_view keyOrText);

    // These ask one language only, and leave escapes and placeholders as they are.
    static bool HasKey(std::string_view key);
    static bool TryGetString(std::string_view key, const ILanguage* language, std::string& text);
    static bool TryGetString(std::string_view key, std::string& text);
    static bool TryGetStringFromCoreLocaleWithCache(std::string_view key, std::string& text);

    // Languages live as long as the engine.
    static const ILanguage* ActiveLanguage();
    static const ILanguage* DefaultLanguage();
    static bool RightToLeft();
    // Before Init, the saved choice or else the language of the device.
    static std::string UsedLanguageString();
    const ILanguage* UsedLanguage() const { return ActiveLanguage(); }
    std::vector<const ILanguage*> AvailableLanguages() const;
    const ILanguage* GetLanguage(std::string_view languageName) const;

    // The remote switch for offering other languages.
    static bool GetAllowLocalizationsRuntime();

    // Switches to the saved language. Does nothing until the SDK core is initialised.
    void Init() override;
    // Switches, saves the choice and tells every label.
    void UseLanguage(const ILanguage* language);

private:
    // Where translators keep the source of the tables.
    std::string _localizationUrl;
};
