/*
 * Checks how texts are looked up, filled in and switched between languages, from the tables down
 * to labels, buttons and the saved choice. The fixture writes small English and Russian tables;
 * Start then brings up the SDK before Localize. What a test does before Start, or without it, sees
 * the texts available with no SDK running. The language in use and the saved one are checked
 * apart, because they can differ.
 */
#include "app/Game.h"
#include "engine/scene/Template.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"
#include "sdk/localization/Translations.h"
#include "support/SystemsFixture.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/localization/PreloadedLocalizations.h"

using Helvanta::Localization::Language;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class LocalizationTest : public SystemsFixture {
protected:
    LocalizationTest() : SystemsFixture(Game::RegisterTypes) {
        // Finnish is listed but not supported, so two languages are on offer.
        WriteContent("texts/localization.json",
                     R"({"defaultLanguage": "English", "forceDefaultLanguage": true, "languages": [
            {"name": "English", "folder": "en"}, {"name": "Russian", "folder": "ru"},
            {"name": "Finnish", "folder": "fi", "supported": false}]})");
        // The doubled backslashes survive the JSON parser as a backslash and a letter, so turning
        // them into a line break, a tab or a non-breaking space is left to the lookup, which also
        // straightens the curly quote.
        WriteContent(
            "texts/en/test.json",
            R"({"test_level": "Level $LVL of $MAX", "test_english": "Only here", "test_escapes": "a\\nb\\tc”d\\ue"})");
        WriteContent("texts/ru/test.json", R"({"test_level": "Уровень $LVL из $MAX", "ok": "Да"})");
    }

    // The core comes first, since Localize takes its languages from the SDK.
    static Ref<Localize> Start() {
        Core::Initialize();
        const Ref<Localize> localize = GameSettings::GetSetting<Localize>();
        localize->Init();
        return localize;
    }
    static std::string Saved() { return Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::SavedLanguage); }
};

TEST_F(LocalizationTest, FallsBackToEnglishAndThenToTheKey) {
    // A placeholder with no value given stays in the text as it is.
    EXPECT_EQ(Localize::Text("test_level", {{"LVL", "1"}}), "Level 1 of $MAX") << "before the SDK runs";

    const Ref<Localize> localize = Start();
    // Languages are found by name whatever the case.
    localize->UseLanguage(localize->GetLanguage("russian"));
    EXPECT_EQ(Localize::Text("test_level", {{"LVL", "2"}, {"MAX", "9"}}), "Уровень 2 из 9");
    // $L is filled in first and also matches the start of $LVL, leaving "xVL", so the value for
    // LVL finds nothing to replace.
    EXPECT_EQ(Localize::Text("test_level", {{"L", "x"}, {"LVL", "3"}}), "Уровень xVL из $MAX");
    EXPECT_EQ(Localize::Text("test_english"), "Only here");
    // HasKey asks about the language in use alone, while Text goes on to English.
    EXPECT_FALSE(Localize::HasKey("test_english"));
    EXPECT_EQ(Localize::Text("test_escapes"), "a\nb\tc\"d\u00A0e");
    EXPECT_EQ(Localize::Text("test_nowhere"), "test_nowhere");
    EXPECT_EQ(Localize::Text(""), "");
}

TEST_F(LocalizationTest, TheChoiceOfLanguageLastsAndBringsItsFont) {
    const Ref<Localize> localize = Start();
    EXPECT_EQ(Saved(), "English");
    EXPECT_EQ(localize->AvailableLanguages().size(), 2u);
    localize->UseLanguage(localize->GetLanguage("Russian"));
    // The relaunch reads what was stored, so the choice is written out first.
    Systems::Get<SaveSystem>()->SaveToPersistentLocation();

    Relaunch();
    EXPECT_EQ(Localize::UsedLanguageString(), "Russian");
    // The name of the language is known from the save at once, but its tables are not in use until
    // the SDK starts.
    EXPECT_EQ(Localize::Text("ok"), "OK");
    Start();
    EXPECT_EQ(Localize::Text("ok"), "Да");
    EXPECT_THAT(Engine::Get<FontLibrary>().FindFont("")->fallbacks, ElementsAre("Rounded", "Symbols"));

    Core::Deinitialize();
    EXPECT_EQ(Localize::UsedLanguageString(), "Russian");
}

TEST_F(LocalizationTest, ALanguageThatIsNotOnOfferChangesNothing) {
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::SavedLanguage, PrefsTypeEnum::Setting, "Finnish");
    const Ref<Localize> localize = Start();
    // Empties the list of errors logged so far, so the next check sees only those of the refused
    // language.
    TakeErrors();

    // Built here, so its address is not among the languages Localize knows.
    const Language stranger;
    localize->UseLanguage(&stranger);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Invalid language")));
    EXPECT_EQ(Localize::UsedLanguageString(), "English");
    // The refused choice did not overwrite the saved name, although English is in use.
    EXPECT_EQ(Saved(), "Finnish");
}

TEST_F(LocalizationTest, LabelsFollowTheLanguageAndReportKeysThatShow) {
    WriteContent("test/Label.xml", R"(<label key="test_level"/>)");
    const Ref<Localize> localize = Start();
    const Ref<LocalizedLabel> label = Template<LocalizedLabel>("test/Label").Instantiate();
    label->SetText({{"MAX", "9"}});
    // Values add up over calls: MAX stays 9 from the call before.
    label->SetText({{"LVL", "4"}});
    EXPECT_EQ(label->Label().GetText(), "Level 4 of 9");
    localize->UseLanguage(localize->GetLanguage("Russian"));
    EXPECT_EQ(label->Label().GetText(), "Уровень 4 из 9");

    // Raw text cuts the tie to the key, so the change of language below leaves it alone.
    label->SetRawText("42");
    localize->UseLanguage(Localize::DefaultLanguage());
    EXPECT_EQ(label->Label().GetText(), "42");

    // This key is in no table, so the label would show the key itself, and it reports that as a
    // fault.
    label->SetText("test_nowhere");
    std::vector<std::string> faults;
    label->Label().CollectFaults(faults);
    EXPECT_THAT(faults, testing::Contains("missing text key 'test_nowhere'"));
}

TEST_F(LocalizationTest, ButtonsTakeOneWidthFromTheLongestCaptionInTheLanguageInUse) {
    WriteContent("texts/en/buttons.json", R"({"test_yes": "Yes", "test_no": "No thanks"})");
    WriteContent("texts/ru/buttons.json", R"({"test_yes": "Да", "test_no": "Нет"})");
    WriteContent("test/Buttons.xml", R"(<row>
        <ButtonsAutoScaler buttons="#Yes #No" locaKeys="test_yes test_no" minScale="200" maxScale="400"
                           minCharacterAmount="4" maxCharacterAmount="12"/>
        <button name="Yes" key="test_yes"/><button name="No" key="test_no"/></row>)");
    const Ref<Localize> localize = Start();
    const Ref<SceneObject> row = Template<>("test/Buttons").Instantiate();
    const auto widths = [&] {
        return std::vector{RectTransform::Of(row->Child(0)).Width(), RectTransform::Of(row->Child(1)).Width()};
    };
    // The longest caption, "No thanks", has 9 characters. Between 4 and 12 characters the width
    // runs from 200 to 400, so 200 + 200 * 5 / 8 = 325 for both buttons.
    EXPECT_THAT(widths(), ElementsAre(325, 325));
    localize->UseLanguage(localize->GetLanguage("Russian"));
    // "Нет" has 3 characters, under the minimum of 4, so the width stops at 200. Counting its 6
    // bytes would give 250.
    EXPECT_THAT(widths(), ElementsAre(200, 200));
}

TEST_F(LocalizationTest, PreloadedTextsNeedNoSdkAndEndInEnglish) {
    const Ref<PreloadedLocalizations> preloaded = GameSettings::GetSetting<PreloadedLocalizations>();
    for (const std::string& key : preloaded->keysToLocalize) EXPECT_NE(preloaded->GetString(key, "Russian"), "") << key;
    // Case and spaces in the language's name do not matter.
    EXPECT_EQ(preloaded->GetString("ok", "rus sian"), "Да");
    EXPECT_EQ(preloaded->GetString("ok", "Thai"), "OK");
    // The key stands in the English table but not among the preloaded texts, and here a miss gives
    // an empty string, not the key.
    EXPECT_EQ(preloaded->GetString("test_english", "Russian"), "");

    preloaded->preloadedLocalizations.clear();
    EXPECT_EQ(preloaded->GetString("ok", "Russian"), "");
}

TEST_F(LocalizationTest, ShippedTablesAgreeOnEveryKey) {
    std::vector<std::string> lines;
    // Listening has to begin before the lookup below, or lines logged while the tables are read
    // would be missed.
    const Subscription listener = EngineLog::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_TRUE(Engine::Get<Helvanta::Localization::Translations>().FindText("ok", "English"));
    RunFrames();
    EXPECT_THAT(lines, testing::Not(testing::Contains(HasSubstr("another text"))));
}

// The encoding after the dot is ignored, Chinese is told apart by its region, and "fil" is not
// mistaken for "fi".
TEST(LanguageTest, IsNamedAfterTheLocale) {
    const std::pair<const char*, const char*> cases[] = {{"de_AT.UTF-8", "German"},
                                                         {"zh_CN", "ChineseSimplified"},
                                                         {"zh_TW.UTF-8", "ChineseTraditional"},
                                                         {"C.UTF-8", "Unknown"},
                                                         {"fil_PH", "Unknown"}};
    for (const auto& [locale, name] : cases) EXPECT_EQ(Language::NameOfLocale(locale), name);
}

}  // namespace
