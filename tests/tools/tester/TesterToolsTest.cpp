/*
 * Checks the tester's parts one by one: the corner launcher, the element factory, stored
 * parameters, foldout visibility, the module and game services foldouts, and the import of the
 * push setting. The fixture launches the game with the tester on and nobody signed in, and the
 * tests mostly build their own factories, so that what they count is theirs and not the panel's.
 * The visibility and push tests launch no game. Stored parameters are checked through the raw
 * store as well, which fixes their key prefix and text form.
 */
#include <fstream>

#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "sdk/core/Core.h"
#include "sdk/core/info/CoreModuleInfo.h"
#include "sdk/firebase/FirebaseFoldouts.h"
#include "sdk/gameservices/GameServicesFoldout.h"
#include "sdk/gameservices/IGameServicesService.h"
#include "sdk/tester/FoldoutRegistry.h"
#include "support/game/LaunchFixture.h"
#include "tools/tester/PrefsParam.h"
#include "tools/tester/TesterGUIDocumentHandler.h"
#include "tools/tester/TesterGUILauncherService.h"
#include "tools/tester/TesterGUIService.h"
#include "tools/tester/UIStyles.h"
#include "tools/tester/elements/ElementFactory.h"
#include "tools/tester/elements/Foldout.h"
#include "tools/tester/foldouts/BuiltInFoldouts.h"

using namespace Helvanta::TesterGUI;

namespace {

class TesterToolsTest : public LaunchFixture {
protected:
    TesterToolsTest() {
        options.tester = true;
        // The services' foldout is looked at signed out first, as a player who left the platform's account.
        options.signedIn = false;
        LaunchToReady();
    }

    static std::string Status() {
        SceneObject* document = TesterGUIDocumentHandler::Instance()->Doc();
        return std::string(document->FindDescendant("statusBar")->GetComponentInChildren<Text>()->GetText());
    }
    // Keeps the order in which the search yields the texts. The exact label checks rely on it:
    // title, then the copy button, then the value.
    static std::vector<std::string> Texts(const SceneObject& element) {
        std::vector<std::string> texts;
        for (const Ref<Text>& text : element.GetComponentsInChildren<Text>(true)) texts.emplace_back(text->GetText());
        return texts;
    }
};

TEST_F(TesterToolsTest, TheLauncherCountsEachCornerOnceAndAWrongOneStartsOver) {
    // The size has to be set before the corners are calculated from it. These positions count y
    // upwards, unlike the script's pixels: a y of 1600 out of 2000 is near the top.
    Screen::SetFramebufferSize(1000, 2000);
    TesterGUILauncherService& launcher = *Core::GetService<TesterGUILauncherService>();
    launcher.CalculateScreenCorners();
    struct Case {
        Vector2 position;
        ScreenCorner corner;
    };
    // A corner takes a fifth of each side, its inner edge included: on a width of 1000 the right
    // one begins at 800, so 800 is in and 799 is out.
    for (const Case& c : {Case{{800, 1600}, ScreenCorner::TopRight}, Case{{799, 1600}, ScreenCorner::None},
                          Case{{200, 400}, ScreenCorner::BottomLeft}, Case{{100, 1900}, ScreenCorner::TopLeft},
                          Case{{900, 100}, ScreenCorner::BottomRight}, Case{{500, 1000}, ScreenCorner::None}})
        EXPECT_EQ(launcher.CornerOf(c.position), c.corner) << c.position.x << " " << c.position.y;

    launcher.ResetTracking();
    // Top right counts as the first step, the second touch there adds nothing, the middle is no
    // corner and is passed over, and bottom left makes it two.
    for (const Vector2& position : {Vector2{900, 1900}, Vector2{910, 1910}, Vector2{500, 1000}, Vector2{100, 100}})
        launcher.TrackTouch(position);
    EXPECT_EQ(launcher.CurrentSequenceIndex(), 2);
    // Bottom right is in no step of the sequence; the top right after it counts as its first step.
    launcher.TrackTouch({900, 100});
    EXPECT_EQ(launcher.CurrentSequenceIndex(), 0);
    launcher.TrackTouch({900, 1900});
    EXPECT_EQ(launcher.CurrentSequenceIndex(), 1);
}

TEST_F(TesterToolsTest, ButtonsReportOnTheStatusLineAndTogglesAreRemembered) {
    game->Run("key F12");
    ElementFactory factory;
    int clicks = 0;
    factory.AddButton("Wipe", [&clicks] { ++clicks; })->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Status(), "Wipe clicked");
    // A button from GetButton runs its action but leaves the status line alone, so the words of
    // the earlier click still stand.
    factory.GetButton("Quiet", [&clicks] { ++clicks; })->Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Status(), "Wipe clicked");

    std::vector<bool> heard;
    // Builds a new toggle with the same key each time and a default of false, so a second one that
    // is on can only have got that from the store.
    const auto remembered = [&] {
        return factory.GetToggle("Loud", "loud", [&heard](bool on) { heard.push_back(on); }, false);
    };
    Ref<Toggle> toggle = remembered();
    EXPECT_FALSE(toggle->IsOn());
    toggle->SetIsOn(true);
    toggle = remembered();
    EXPECT_TRUE(toggle->IsOn());
    // Heard once, from SetIsOn: building a toggle from a remembered value does not call back.
    EXPECT_EQ(heard, std::vector<bool>{true});

    // Without a value there is no copy button, though the same last argument brings one for "abc".
    EXPECT_THAT(Texts(*factory.GetValueLabel("Id", std::nullopt, true)), testing::ElementsAre("Id", "no value"));
    EXPECT_THAT(Texts(*factory.GetValueLabel("Id", "abc", true)), testing::ElementsAre("Id", "Copy", "abc"));
    EXPECT_TRUE(UIStyles::HasClass(toggle->Node(), UIStyles::toggleClass));

    factory.GetSubFactory("A");
    factory.GetSubFactory("A");
    // The two sub-factories count separately in spite of their common title, and the added Wipe
    // button is the third child. What the other Get calls returned is not in the content.
    EXPECT_EQ(factory.Content().ChildCount(), 2 + 1);
}

TEST_F(TesterToolsTest, StoredValuesReadTheSameEverywhereAndBadOnesFallBack) {
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    store.SetString("TesterGuiPrefs_split", "37.5");
    // The store holds text under the prefix and the parameter's own key; 34 is only the default
    // for when nothing usable is stored.
    EXPECT_EQ(FloatParam("split", 34).Value(), 37.5f);

    int changes = 0;
    FloatParam split("split", 34);
    split.onChanged = [&changes] { ++changes; };
    split.SetValue(37.5f);
    // The parameter already reads 37.5 from the store, so setting the same number is no change and
    // is not reported.
    EXPECT_EQ(changes, 0);
    split.SetValue(40);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store.GetString("TesterGuiPrefs_split"), "40");

    store.SetString("TesterGuiPrefs_flag", "maybe");
    // Counted from here, because the launch may have logged errors of its own. The unreadable
    // "maybe" must add exactly one and yield the default, which is true so that a plain false
    // would show.
    const int errors = EngineLog::ErrorCount();
    EXPECT_TRUE(BoolParam("flag", true).Value());
    EXPECT_EQ(EngineLog::ErrorCount(), errors + 1);
}

TEST(FoldoutVisibilityTest, TheClassNameDecidesAndItsDefaultOtherwise) {
    FoldoutVisibility visibility;
    EXPECT_TRUE(visibility.ShouldDisplayFoldout("TimeFoldout", true));
    // With no entry for the class, the second argument is the answer.
    EXPECT_FALSE(visibility.ShouldDisplayFoldout("BasicInspectorFoldout", false));
    visibility.foldoutStatus = {{.foldoutName = "BasicInspectorFoldout", .enabled = true},
                                {.foldoutName = "Time", .enabled = false}};
    EXPECT_TRUE(visibility.ShouldDisplayFoldout("BasicInspectorFoldout", false));
    // A title is not a class name.
    EXPECT_TRUE(visibility.ShouldDisplayFoldout("TimeFoldout", true));
}

}  // namespace

namespace {

TEST_F(TesterToolsTest, ModuleAndServiceToolsShowWhatTheyKnow) {
    game->Run("key F12");
    ElementFactory modules;
    Helvanta::ModuleInfo::TesterGUI::ModuleInfoFoldout().FillContent(modules);
    const std::vector<std::string> texts = Texts(modules.Content());
    for (const Helvanta::CoreModuleData& module : Helvanta::CoreModuleInfo::ModulesSorted()) {
        const bool beta = module.Stream() == "beta";
        // Keeps what stands before the slash. Without a slash, find gives npos and substr returns
        // the whole version.
        const std::string number = module.version.substr(0, module.version.find('/'));
        const std::string shown = module.id + " " + number + (beta ? "" : " / " + module.Stream());
        EXPECT_THAT(texts, testing::Contains(shown)) << module.version;
    }

    // Nobody is signed in to the platform's services.
    ElementFactory services;
    // A named object, unlike the temporary above, because it must still be alive to hear of the
    // sign-in further down.
    Helvanta::GameServices::GameServicesFoldout gameServices;
    gameServices.FillContent(services);
    EXPECT_THAT(Texts(services.Content()), testing::IsSupersetOf({"Login", "Logged out", "Achievements", "Rankings"}));

    // Until a player signs in on the phone, which the foldout hears of.
    std::ofstream(options.profile / "game-services.json") << R"({"playerId": "g_ANNA1", "displayName": "Anna"})";
    // The temporary stream closes at the end of its statement, so the player's file is complete
    // before the log-in. The content is not filled again here: the foldout has to update it by
    // itself.
    Core::GetService<Helvanta::GameServices::IGameServicesService>()->LogIn();
    game->Wait(0.5);
    EXPECT_THAT(Texts(services.Content()), testing::IsSupersetOf({"Logged in", "Name: Anna", "PlayerID: g_ANNA1"}));
    EXPECT_THAT(Texts(services.Content()), testing::Not(testing::Contains("Logged out")));
}

// The maker's settings of the two platforms, with "push_manual" alone.
struct PushManualSettings final : Helvanta::IQvsdkConfigurationImporter {
    PushManualSettings(std::string_view android, std::string_view ios) : android(android), ios(ios) {}
    // Answers for one key and gives an empty string for any other. The ContainsKey methods take
    // empty as absent, so a case with "" is a platform that does not set the key.
    std::string Value(std::string_view key, const std::string& value) const {
        return key == "push_manual" ? value : "";
    }
    std::string GetValueAndroid(std::string_view key) const override { return Value(key, android); }
    std::string GetValueSamsung(std::string_view) const override { return ""; }
    std::string GetValueIos(std::string_view key) const override { return Value(key, ios); }
    bool ContainsKeyAndroid(std::string_view key) const override { return !GetValueAndroid(key).empty(); }
    bool ContainsKeySamsung(std::string_view) const override { return false; }
    bool ContainsKeyIos(std::string_view key) const override { return !GetValueIos(key).empty(); }
    std::string android, ios;
};

TEST(FirebaseMessagingNodeTest, PushManualComesFromWhicheverPlatformSaysIt) {
    Engine engine;
    struct Case {
        std::string_view android, ios;
        bool succeeds, value;
    };
    // One platform's word is enough, in any letter case, and silence on both succeeds with false.
    // Only a contradiction, "true" against "false", fails, and it leaves the value false.
    for (const Case& c : {Case{"true", "", true, true}, Case{"", "False", true, false}, Case{"", "", true, false},
                          Case{"TRUE", "TRUE", true, true}, Case{"true", "false", false, false}}) {
        // A fresh node for each case, so that no value carries over from the one before.
        Helvanta::Firebase::FirebaseCloudMessagingConfigNode node;
        EXPECT_EQ(node.ImportConfigurationFromQvsdk(PushManualSettings(c.android, c.ios)), c.succeeds)
            << c.android << "/" << c.ios;
        EXPECT_EQ(node.pushManual, c.value) << c.android << "/" << c.ios;
    }
}

}  // namespace
