/*
 * Turns keys into the texts shown to the player and carries the choice of language. Text and
 * TextRaw go through a cache to LookUp, which tries the active language and then English. Each
 * lookup asks the SDK service while it runs and the Translations tables otherwise. Init applies
 * the saved language at the start, and UseLanguage applies and saves a later choice.
 */
#include "ui/localization/Localize.h"

#include <algorithm>
#include <map>

#include "backend/plugins/PluginManagerFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/text/MissingTextKeys.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"
#include "sdk/localization/ILocalizationService.h"
#include "sdk/localization/Translations.h"
#include "ui/localization/AdditionalFontsSettings.h"

namespace {

using Helvanta::ILocalizationService;
using Helvanta::Localization::Translations;

// The first cache holds only texts found in the active language. The second also holds what LookUp
// fell back to, and its texts still have their placeholders, since replacements are applied after
// it is read.
struct LocalizeState {
    bool initialized = false;
    Subscription coreTearDown;

    // Texts by key, as found and with their escapes resolved, and the language that they were asked for in.
    std::map<std::string, std::string, std::less<>> localizationCache, replacedLocalizationCache;
    const ILanguage* cachedLanguage = nullptr;
};

// The language also changes when the SDK starts or stops, so the caches look at it rather than wait to be told.
LocalizeState& State() {
    LocalizeState& state = Engine::Get<LocalizeState>();
    // The exchange records the active language and tells whether it differs from the one last
    // seen. ActiveLanguage must not call State itself, or the two would recurse without end.
    if (const ILanguage* active = Localize::ActiveLanguage(); std::exchange(state.cachedLanguage, active) != active) {
        state.localizationCache.clear();
        state.replacedLocalizationCache.clear();
    }
    return state;
}

// A service that exists but is not initialized counts as absent, so callers need to test only one
// pointer.
Ref<ILocalizationService> RunningService() {
    const Ref<ILocalizationService> service = Core::GetService<ILocalizationService>();
    return service && service->IsInitialized() ? service : Ref<ILocalizationService>();
}

std::string WithEscapesResolved(std::string text) {
    constexpr std::pair<std::string_view, std::string_view> escapes[] = {
        {"\\n", "\n"}, {"\\t", "\t"}, {"\u201D", "\""}, {"\\u", "\u00A0"}};
    // The pairs are applied in turn, each to the result of the one before. A backslash followed by
    // n in a table becomes a line break, and a right curly quote becomes a straight one.
    for (const auto& [written, meant] : escapes) text = Strings::Replace(text, written, meant);
    return text;
}

std::string LookUp(std::string_view key) {
    std::string text;
    if (Localize::TryGetStringFromCoreLocaleWithCache(key, text)) return text;

    // When the active language is English, a second lookup would repeat the first, so it is
    // skipped. The key is recorded as missing only if English lacks it too; one that is merely
    // untranslated is not recorded.
    const ILanguage* english = Localize::DefaultLanguage();
    if (Localize::ActiveLanguage() == english || !Localize::TryGetString(key, english, text))
        Engine::Get<MissingTextKeys>().Add(key);
    return text;
}

std::string SavedLanguage() { return Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::SavedLanguage); }

void SaveLanguage(const ILanguage& language) {
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::SavedLanguage, PrefsTypeEnum::Setting, language.Name());
}

void LoadFontOf(const ILanguage& language) {
    // The font settings are matched by language name, so languageId there has to hold names such
    // as "English".
    GameSettings::GetSetting<AdditionalFontsSettings>()->TryLoadLanguageFont(language.Name());
}

}  // namespace

DESCRIBE(Localize) { type.Base<ASetting>().Field("localizationUrl", &Localize::_localizationUrl); }

std::string Localize::Text(std::string_view key, const TextReplacements& replacements) {
    return key.empty() ? std::string() : TextRaw(key, replacements);
}

std::string Localize::TextRaw(std::string_view key, const TextReplacements& replacements) {
    auto& cache = State().replacedLocalizationCache;
    auto entry = cache.find(key);
    // Fallback results are cached as well, so a missing key is looked up and recorded once, until
    // the cache is cleared.
    if (entry == cache.end()) entry = cache.emplace(key, WithEscapesResolved(LookUp(key))).first;
    // Replacements are applied to the cached text on each call, so one entry serves calls with
    // different values.
    return replacements.ApplyTo(entry->second);
}

std::string Localize::TextOrItself(std::string_view keyOrText) {
    return IsKey(keyOrText) ? Text(keyOrText) : std::string(keyOrText);
}

bool Localize::IsKey(std::string_view keyOrText) {
    // This asks the English tables directly, even while the service runs, so the answer does not
    // change with the active language.
    return Engine::Get<Translations>().FindText(keyOrText, DefaultLanguageName) != nullptr;
}

bool Localize::HasKey(std::string_view key) {
    std::string text;
    return TryGetStringFromCoreLocaleWithCache(key, text);
}

bool Localize::TryGetString(std::string_view key, const ILanguage* language, std::string& text) {
    if (const auto service = RunningService()) return service->TryGetString(key, language, text);

    // Without the service, a null language counts as not found, and the key is handed back as the
    // text along with false.
    const std::string* found = language ? Engine::Get<Translations>().FindText(key, language->Name()) : nullptr;
    text = found ? *found : key;
    return found != nullptr;
}

bool Localize::TryGetString(std::string_view key, std::string& text) {
    return TryGetString(key, ActiveLanguage(), text);
}

bool Localize::TryGetStringFromCoreLocaleWithCache(std::string_view key, std::string& text) {
    auto& cache = State().localizationCache;
    if (const auto cached = cache.find(key); cached != cache.end()) {
        text = cached->second;
        return true;
    }
    // Failures are not cached, so a missing key is searched for again on the next call.
    if (!TryGetString(key, text)) return false;
    cache.emplace(key, text);
    return true;
}

const ILanguage* Localize::ActiveLanguage() {
    const auto service = RunningService();
    return service ? service->ActiveLanguage() : DefaultLanguage();
}

const ILanguage* Localize::DefaultLanguage() { return Engine::Get<Translations>().FindLanguage(DefaultLanguageName); }

bool Localize::RightToLeft() {
    const ILanguage* language = ActiveLanguage();
    return language && language->RightToLeft();
}

std::string Localize::UsedLanguageString() {
    // Once Init has run, the active language is the answer even if the saved one was not
    // available.
    if (State().initialized) return ActiveLanguage()->Name();
    const std::string saved = SavedLanguage();
    return saved.empty() ? Helvanta::Localization::Language::SystemLanguageName() : saved;
}

std::vector<const ILanguage*> Localize::AvailableLanguages() const { return Engine::Get<Translations>().Languages(); }

const ILanguage* Localize::GetLanguage(std::string_view languageName) const {
    return Engine::Get<Translations>().FindLanguage(languageName);
}

bool Localize::GetAllowLocalizationsRuntime() {
    // The comparison is exact, so "true" in lower case leaves the switch off.
    return Systems::Get<PluginManagerFacade>()->GetParameter("ENABLE_LOCALE") == "TRUE";
}

void Localize::Init() {
    if (!Core::IsInitialized()) return;
    const auto service = Core::GetService<ILocalizationService>();
    if (!service->IsInitialized()) service->Initialize();

    // A saved language may have been withdrawn since. That must not stop the start, and the choice is kept for its
    // return.
    if (const std::string saved = SavedLanguage(); saved.empty())
        SaveLanguage(*service->ActiveLanguage());
    else if (const ILanguage* language = GetLanguage(saved))
        service->SetActiveLanguage(language);
    else
        BridgeLog::LogWarning("The saved language is not available: " + saved, LogMessageType::LOCALIZATION);
    // The font follows the language the service ended up with, which is not the saved one when
    // that was unavailable.
    LoadFontOf(*service->ActiveLanguage());

    State().initialized = true;
    // After the core shuts down, UsedLanguageString falls back to the saved choice.
    State().coreTearDown = Core::WillDeinitialize().Subscribe([] { State().initialized = false; });
}

void Localize::UseLanguage(const ILanguage* language) {
    const auto service = RunningService();
    // Languages are compared by pointer, so the argument has to be one of the service's own
    // objects and not an equal copy.
    if (!service || std::ranges::count(service->GetAllLanguages(), language) == 0) {
        BridgeLog::LogError("Invalid language " + (language ? language->Name() : ""), LogMessageType::LOCALIZATION);
        return;
    }
    SaveLanguage(*language);
    service->SetActiveLanguage(language);
    LoadFontOf(*language);
    // The event goes last, so that labels refreshing in response already find the new language and
    // its font in place.
    EventsManager::SendEvent(LanguageChangedGameEvent{.Language = language});
}
