#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/Content.h"
#include "engine/core/Json.h"
#include "engine/ui/Text.h"
#include "framework/systems/Systems.h"
#include "playtest/Sight.h"
#include "support/EngineFixture.h"
#include "support/game/LaunchFixture.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/settings/LanguageWindow.h"
#include "windows/settings/SettingsWindowMediator.h"

namespace {

// People keep their names in every language.
constexpr std::string_view NamePrefix = "manager_name_";

std::map<std::string, std::string> TextsOf(const std::string& folder) {
    std::map<std::string, std::string> texts;
    for (const std::string& file : Content::List("texts/" + folder, ".json")) {
        texts.merge(ParseJson(Content::Read(file)).get<std::map<std::string, std::string>>());
    }
    std::erase_if(texts, [](const auto& text) { return text.first.starts_with(NamePrefix); });
    return texts;
}

std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\$\w+|\{\d\})");
    return {std::sregex_token_iterator(text.begin(), text.end(), placeholder), std::sregex_token_iterator()};
}

using TranslationsTest = EngineFixture;

TEST_F(TranslationsTest, EveryLanguageHasEveryTextWithItsPlaceholders) {
    const std::map<std::string, std::string> english = TextsOf("en");
    const Json languages = ParseJson(Content::Read("texts/localization.json"))["languages"];
    for (const Json& language : languages) {
        const std::string folder = language["folder"].get<std::string>();
        if (folder == "en") continue;
        std::map<std::string, std::string> translations = TextsOf(folder);
        for (const auto& [key, text] : english) {
            const auto translated = translations.extract(key);
            EXPECT_TRUE(translated && Placeholders(translated.mapped()) == Placeholders(text))
                << folder << " " << key << ": " << text;
        }
        EXPECT_THAT(translations, testing::IsEmpty()) << folder;
    }
}

// The names of clubs and stages go into sentences ("Abre $ELEMENTX", "Sube $ELEMENTX de $FACTORY"). In Spanish no one
// article before a name fits them all, and one in the name would have to contract ("de El Filón" reads "del Filón")
// and be written small mid-sentence: the sentences put none before a name, and the names carry none.
TEST_F(TranslationsTest, SpanishNamesAndTheSentencesTheyGoIntoCarryNoArticle) {
    const std::regex articleBefore(R"((^|\s)(el|la|los|las|del|al)\s+\$(ELEMENTX|FACTORY|VEHICLE)\b)",
                                   std::regex::icase);
    const std::regex article(R"(^(el|la|los|las)\s)", std::regex::icase);
    for (const auto& [key, text] : TextsOf("es")) {
        EXPECT_FALSE(std::regex_search(text, articleBefore)) << key << ": " << text;
        if (key.starts_with("factory_") || key.starts_with("production_type_"))
            EXPECT_FALSE(std::regex_search(text, article)) << key << ": " << text;
    }
}

using LanguageChoiceTest = LaunchFixture;

TEST_F(LanguageChoiceTest, ItShowsAtOnceAndSurvivesARestart) {
    LaunchToReady();
    OpenSettingsWindow();
    for (const char* line : {"wait 1", "tap LanguageButton", "wait 1", "tap Spanish", "wait 0.2"}) game->Run(line);
    EXPECT_TRUE(Sight::ShowsText("Idioma"));
    // The language in use is written in the highlighted face, the others in the plain one.
    const Ref<LanguageWindow> window = Systems::Get<CanvasUISystem>()->GetWindowInstance<LanguageWindow>();
    ASSERT_TRUE(window);
    const auto face = [&](std::string_view language) {
        return window->Node().FindDescendant(language)->FindDescendant("Own")->GetComponent<Text>()->FontMaterial();
    };
    EXPECT_EQ(face("Spanish"), "Gold");
    EXPECT_EQ(face("English"), "Outline");
    for (const char* line : {"key Escape", "wait 1", "key Escape", "wait 1"}) game->Run(line);
    const auto hudIsSpanish = [] {
        return Sight::ShowsText("Tienda") && Sight::ShowsText("Baila en Rincón Boogie") &&
               Sight::ShowsText("ABRIR PISTA");
    };
    EXPECT_TRUE(hudIsSpanish());

    LaunchToReady();
    game->Wait(1);
    EXPECT_TRUE(hudIsSpanish());
}

}  // namespace
