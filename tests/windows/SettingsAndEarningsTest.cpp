#include <fmt/format.h>
#include <gmock/gmock.h>

#include "ads/HouseAdsSettings.h"
#include "ads/VideoAdFactory.h"
#include "backend/plugins/PluginManagerFacade.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/systems/OfflineGainSystem.h"
#include "engine/app/Clipboard.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/ServiceAddress.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "events/SerializableDateTime.h"
#include "flow/GameFlowSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/ExternalLinks.h"
#include "platform/ads/Mediation.h"
#include "playtest/GameReport.h"
#include "playtest/Sight.h"
#include "save/PlayerPrefSaveConfig.h"
#include "save/SaveSettings.h"
#include "support/game/LaunchFixture.h"
#include "tools/cheats/Cheats.h"
#include "tools/console/DeveloperConsole.h"
#include "ui/localization/Localize.h"
#include "ui/screen/SafeAreaPortrait.h"
#include "ui/window/UIWindow.h"
#include "windows/rateus/RateUsSystem.h"
#include "windows/settings/SettingsWindowMediator.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/quality/GameQualitySettings.h"

namespace {

class RunningGameTest : public LaunchFixture {
protected:
    RunningGameTest() {
        LaunchToReady();
        game->Wait(1);
    }

    void Play(std::initializer_list<std::string_view> lines) {
        for (const std::string_view line : lines) game->Run(line);
    }

    static double Cash() { return Cheats::Company().SoftCurrency.Value().mainValue; }
};

using IdleCashTest = RunningGameTest;

TEST_F(IdleCashTest, EveryWayOutOfTheWindowPaysOnceAndTurnsSavingBackOn) {
    Play({"tap UnlockButton", "cheat AutomateAllActiveLines"});
    const std::pair<std::string_view, double> waysOut[] = {
        {"tap Collect", 1}, {"tap Double", 2}, {"cheat CloseAllDialogs false", 1}};
    for (const auto& [command, multiplier] : waysOut) {
        Play({"away 7500", "until text 2h 5m", "wait 0.5"});
        const double before = Cash();
        const double earned = Systems::Get<OfflineGainSystem>()->PendingContract()->Value().mainValue;
        Play({command, "wait 8"});
        // The club goes on earning meanwhile.
        EXPECT_NEAR(Cash() - before, earned * multiplier, earned * 0.05) << command;
        EXPECT_TRUE(Systems::Get<GameFlowSystem>()->IsSavingEnabled()) << command;
    }
}

TEST_F(IdleCashTest, QuittingWithTheWindowOpenPaysOnce) {
    Play({"tap UnlockButton", "cheat AutomateAllActiveLines", "away 7500", "until text 2h 5m"});
    const double expected = Cash() + Systems::Get<OfflineGainSystem>()->PendingContract()->Value().mainValue;
    game->Quit();
    LaunchToReady();
    game->Wait(2);
    EXPECT_NEAR(Cash(), expected, expected * 0.05);
    EXPECT_EQ(Systems::Get<OfflineGainSystem>()->PendingContract(), nullptr);
}

// The notice of an objective that the catch-up finished waits behind the welcome back; over any other window a notice
// shows as before.
TEST_F(IdleCashTest, ANoticeShowsBehindTheWelcomeBackOnly) {
    Play({"tap UnlockButton", "cheat AutomateAllActiveLines", "away 7500", "until text 2h 5m", "wait 0.5"});
    const auto noticeUp = [&] {
        const auto windows = State()["windows"];
        return std::ranges::find(windows, "MessageToastWindow") != windows.end();
    };
    ASSERT_TRUE(noticeUp());
    EXPECT_TRUE(Sight::ShowsText("2h 5m"));
    EXPECT_FALSE(Sight::ShowsText("Done!"));
    Play({"tap Collect", "wait 3"});
    ASSERT_FALSE(noticeUp());
    OpenSettingsWindow();
    Play({"wait 1", "cheat Toast", "wait 0.5"});
    EXPECT_TRUE(Sight::ShowsText("test message"));
}

// Time away paid for another device that did not save in time says so, and time that the club went unplayed says
// only that, not that the player was away; each fits in each language.
TEST_F(IdleCashTest, TimePaidForTheOtherDeviceShowsItsOwnWordsInEachLanguage) {
    Play({"tap UnlockButton", "cheat AutomateAllActiveLines", "wait 2"});
    const Ref<Localize> localize = GameSettings::GetSetting<Localize>();
    for (const char* language : {"English", "Spanish"}) {
        localize->UseLanguage(localize->GetLanguage(language));
        for (const auto& [source, key] : {std::pair{OfflineGainSystem::BetweenDevices, "idle_rank_between_devices"},
                                          std::pair{OfflineGainSystem::Unplayed, "idle_rank_unplayed"}}) {
            SCOPED_TRACE(fmt::format("{}, {}", language, key));
            Systems::Get<OfflineGainSystem>()->AddOfflineGain(BigValue(5000.0), TimeSpan::FromSeconds(58), source);
            Play({"until window IdleCashWindow", "wait 1"});
            const std::string text = Localize::Text(key);
            EXPECT_TRUE(Sight::ShowsText(text.substr(text.find("$LVL") + 4)));
            EXPECT_EQ(Sight::See()["faults"].dump(), "[]");
            Play({"tap Collect", "wait 3"});
        }
    }
    localize->UseLanguage(Localize::DefaultLanguage());
}

using SettingsTest = RunningGameTest;

TEST_F(SettingsTest, VolumesAndQualitySurviveARestart) {
    OpenSettingsWindow();
    game->Wait(0.5);
    for (const char* slider : {"MusicSlider", "SfxSlider", "QualitySlider"})
        game->Tap(game->Locate(slider) - Vector2(70, 0));
    const float music = Systems::Get<BrintAudioSystem>()->GetMusicVolumeNormalized();
    ASSERT_LT(music, 0.3f);
    game->Quit();

    LaunchToReady();
    EXPECT_NEAR(Systems::Get<BrintAudioSystem>()->GetMusicVolumeNormalized(), music, 0.01f);
    EXPECT_NEAR(Systems::Get<BrintAudioSystem>()->GetSFXVolumeNormalized(), music, 0.01f);
    EXPECT_EQ(GameSettings::GetSetting<GameQualitySettings>()->CurrentQualityLevel().Level, 0);
}

TEST_F(SettingsTest, WithTheWidestMarginsTheWindowItsNoticeAndTheLoadingKeepInsideTheSafeArea) {
    game->Run("cheat SetNotchMargins 1 1");
    OpenSettingsWindow();
    // Over a window, a notice rises towards the top bar.
    Play({"wait 1", "cheat Toast", "wait 0.5"});
    ASSERT_TRUE(Sight::ShowsText("test message"));
    EXPECT_EQ(Sight::InMargins(), Playtest::Answer::array());

    Play({"key Escape", "wait 1", "cheat ReloadGameplay"});
    game->Until("the loading", [] { return GameReport::IsWindowOpen("LoadingSplash"); });
    game->Wait(0.3);
    EXPECT_EQ(Sight::InMargins(), Playtest::Answer::array());
}

// A window over the whole screen covers it down to the bottom edge, rather than leave a band of the club showing under
// it in the margin; what it lays out still keeps above that margin.
TEST_F(SettingsTest, WithTheWidestMarginsAWindowOverTheWholeScreenReachesItsBottomEdge) {
    game->Run("cheat SetNotchMargins 1 1");
    ASSERT_GT(SafeAreaPortrait::CustomSafeAreaRect().y, 20);
    for (const auto& [command, window] :
         {std::pair{"tap Managers", "ManagersWindow"}, std::pair{"tap Store", "StoreWindow"}}) {
        Play({command, "wait 1.5"});
        const std::vector<Ref<UIWindow>> windows = Scene::FindAll<UIWindow>();
        const auto shown = std::ranges::find_if(
            windows, [&](const Ref<UIWindow>& open) { return open->IsOpen() && open->Name() == window; });
        ASSERT_NE(shown, windows.end()) << window;
        const Ref<SceneObject> panel = (*shown)->SafeArea().Node().FindDescendant("Panel");
        ASSERT_NE(panel, nullptr) << window;
        EXPECT_LE(RectTransform::Of(*panel).ScreenRect().y, 0.5f) << window;
        EXPECT_EQ(Sight::InMargins(), Playtest::Answer::array()) << window;
        Play({"key Escape", "wait 1"});
    }
}

TEST_F(SettingsTest, ResettingStartsANewGameButOnlyAfterTheCountdown) {
    const Playtest::Answer fresh = State();
    Play({"tap UnlockButton", "cheat SetGold 77", "cheat SetResearch 5", "cheat SaveCurrentCompany", "wait 1"});
    OpenSettingsWindow();
    Play({"wait 0.5", "tap ResetProgress", "wait 3"});
    EXPECT_TRUE(Sight::ShowsText("00:0"));
    // The reset's own warning, not the one of a save conflict, which is a warning too.
    EXPECT_TRUE(Sight::ShowsText("Reset and go on with a new game?"));
    EXPECT_FALSE(Sight::ShowsText("on either side"));
    Play({"wait 3", "tap Ok", "wait 1", "until ready"});

    for (const bool relaunched : {false, true}) {
        for (const char* field : {"cash", "gold", "research", "levels"})
            EXPECT_EQ(State()[field], fresh[field]) << field << relaunched;
        game->Quit();
        LaunchToReady();
    }
}

// The reset's own warning, not the one of a save conflict: while its clock runs, neither button answers, and it says
// that they wait for the clock; once it has run out, no empty band is left where the clock was.
TEST_F(SettingsTest, TheResetsWarningsButtonsWaitForItsClockAndItSaysSo) {
    OpenSettingsWindow();
    Play({"wait 0.5", "tap ResetProgress", "wait 1", "tap Ok", "tap Cancel", "wait 1"});
    EXPECT_TRUE(GameReport::IsWindowOpen("WarningWindow"));
    EXPECT_FALSE(GameReport::IsWindowOpen("SaveConflictWarningWindow"));
    EXPECT_FALSE(Sight::ShowsText(Localize::Text("save_conflict_purchases_kept")));
    EXPECT_TRUE(Sight::ShowsText(Localize::Text("save_warning_wait")));
    // From the question's last line down to the buttons' middle.
    const auto gapUnderQuestion = [] {
        const Playtest::Answer seen = Sight::See();
        for (const auto& label : seen["texts"]) {
            if (label["text"].get<std::string>().find("Reset and go on") == std::string::npos) continue;
            const auto& rect = label["rect"];
            // The answer's rectangles count from the top, the engine's points from the bottom.
            return static_cast<float>(Screen::Height()) - Sight::Locate("Ok").y -
                   (rect[1].get<float>() + rect[3].get<float>());
        }
        throw std::runtime_error("the question is not on the screen");
    };
    const float locked = gapUnderQuestion();
    Play({"wait 4"});
    EXPECT_FALSE(Sight::ShowsText(Localize::Text("save_warning_wait")));
    EXPECT_LT(gapUnderQuestion(), locked / 2) << "the clock's band is gone";
    Play({"tap Cancel", "wait 1"});
    EXPECT_FALSE(GameReport::IsWindowOpen("WarningWindow"));
    EXPECT_TRUE(GameReport::IsWindowOpen("SettingsWindow"));
}

// The letters of the balance in use and of its test groups come first, so that a report names what the player ran.
TEST_F(SettingsTest, TheVersionRowCarriesTheBalancesLetters) {
    const std::string version = Systems::Get<GameFlowSystem>()->GameVersionWithGameMode();
    ASSERT_FALSE(version.starts_with(" ")) << "the shipped balance has its letters";
    ASSERT_TRUE(version.ends_with(" " + Systems::Get<GameFlowSystem>()->GameVersion()));
    OpenSettingsWindow();
    game->Wait(0.5);
    EXPECT_TRUE(Sight::ShowsText(version));
}

// A computer without a mail program still tells the player where to write, and only then.
TEST_F(SettingsTest, SupportWithoutAMailProgramTellsWhereToWrite) {
    const std::string address = PluginManagerFacade::GetSupportEmail();
    std::vector<std::string> opened;
    const Subscription listener =
        ExternalLinks::Opened().Subscribe([&](const std::string& url) { opened.push_back(url); });
    OpenSettingsWindow();
    for (const bool linksOpen : {true, false}) {
        ExternalLinks::Scripted().linksOpen = linksOpen;
        Clipboard::SetText("");
        Play({"wait 0.5", "tap Support", "wait 1"});
        ASSERT_FALSE(opened.empty());
        EXPECT_TRUE(opened.back().starts_with("mailto:" + address + "?")) << opened.back();
        EXPECT_THAT(opened.back(), testing::HasSubstr("Lurvan%20Nights%20issue"));
        EXPECT_EQ(Sight::ShowsText("Write to us at " + address), !linksOpen);
        EXPECT_EQ(Clipboard::Text(), linksOpen ? "" : address);
    }
    Play({"tap Ok", "wait 0.5"});
    EXPECT_FALSE(Sight::ShowsText("Write to us at"));
    EXPECT_TRUE(Sight::ShowsText("Support"));
}

// Early versions kept the last showing under a plain name of its own; a player who updates is not asked again the
// same day.
TEST_F(SettingsTest, ARatingAskedForUnderTheEarlyNameWaitsItsDayToo) {
    RateUsSystem& rateUs = *Systems::Get<RateUsSystem>();
    LocalSaveStore().Save("RateUsAccepted", PrefsTypeEnum::RateUs, SerializableDateTime(DateTime::Now().AddHours(-3)));
    EXPECT_FALSE(rateUs.TryOpenRateUsPopup(RateUsPopupEntryPoint::Test));
    LocalSaveStore().Save("RateUsAccepted", PrefsTypeEnum::RateUs, SerializableDateTime(DateTime::Now().AddHours(-30)));
    EXPECT_TRUE(rateUs.TryOpenRateUsPopup(RateUsPopupEntryPoint::Test));
}

TEST_F(SettingsTest, ARatingIsAskedForOnceADayAndNeverDuringATutorial) {
    RateUsSystem& rateUs = *Systems::Get<RateUsSystem>();
    rateUs.TutorialLocking = true;
    EXPECT_FALSE(rateUs.TryOpenRateUsPopup(RateUsPopupEntryPoint::Test));
    rateUs.TutorialLocking = false;
    EXPECT_TRUE(rateUs.TryOpenRateUsPopup(RateUsPopupEntryPoint::Test));
    Play({"wait 0.5", "tap Later", "away 80000"});
    EXPECT_FALSE(rateUs.TryOpenRateUsPopup(RateUsPopupEntryPoint::Test));
    Play({"away 7000"});
    EXPECT_TRUE(rateUs.TryOpenRateUsPopup(RateUsPopupEntryPoint::Test));
}

// Rate us and an ad's PLAY FREE open a page of the store or of the web; where nothing opens it, the player is told
// where to look instead of nothing happening, once, and only then.
TEST_F(SettingsTest, APageThatNothingOpensTellsThePlayerWhereToLook) {
    std::vector<std::string> opened;
    const Subscription listener =
        ExternalLinks::Opened().Subscribe([&](const std::string& url) { opened.push_back(url); });
    Mediation::Script& ads = Engine::Get<Mediation>().Scripted();
    ads.adSeconds = 3;
    struct Page {
        const char* what;
        std::function<void()> open;
        std::string link;
        // What the notice says, and what it copies, for the link opened.
        std::function<std::string(const std::string&)> told;
        bool copies;
    };
    const Page pages[] = {
        // What the popup's Rate button asks for; the popup itself asks once a day.
        {"rate us",
         [this] {
             Systems::Get<PluginManagerFacade>()->RequestReview();
             Play({"wait 1"});
         },
         "market://details?id=",
         [](const std::string&) { return Localize::Text("link_no_store", {{"GAME", Localize::Text("game_name")}}); },
         false},
        {"play free",
         [this] {
             VideoAdFactory::CreateAd().TryShowVideoAd({}, {}, AdRewardType::TimeWarp,
                                                       VideoPlacement::Video_FreeTimeWarp);
             Play({"until window PlaceholderAdWindow", "wait 0.5", "tap PlaceholderAdWindow/Play", "wait 1"});
         },
         Engine::Get<ServiceAddress>().baseUrl + "/store/",
         [](const std::string& url) { return Localize::Text("link_no_browser", {{"URL", url}}); }, true},
    };
    for (const Page& page : pages)
        for (const bool linksOpen : {true, false}) {
            SCOPED_TRACE(std::string(page.what) + (linksOpen ? ", opened" : ", nothing opens it"));
            ExternalLinks::Scripted().linksOpen = linksOpen;
            Clipboard::SetText("");
            opened.clear();
            page.open();
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_TRUE(opened[0].starts_with(page.link)) << opened[0];
            EXPECT_EQ(Sight::ShowsText(page.told(opened[0])), !linksOpen);
            EXPECT_EQ(Clipboard::Text(), linksOpen || !page.copies ? "" : opened[0]);
            // The ad ends by itself meanwhile.
            Play({"cheat CloseAllDialogs false", "wait 3"});
            ASSERT_FALSE(GameReport::IsWindowOpen("PlaceholderAdWindow"));
        }
}

using CheatConsoleTest = RunningGameTest;

TEST_F(CheatConsoleTest, ItNeedsTheGestureAndThePasswordOncePerDevice) {
    Play({"key F12", "wait 6"});
    EXPECT_FALSE(DeveloperConsole::Instance()->IsOpen());
    EXPECT_EQ(ConsoleCommands::Current().Find("Password"), nullptr);

    Input::QueueKey(KeyCode::F12, true);
    game->Wait(1.5);
    Input::QueueKey(KeyCode::F12, false);
    Play({"wait 0.2", "key F12", "type Password wrong", "key Return"});
    EXPECT_EQ(ConsoleCommands::Current().Find("SetGold"), nullptr);
    EXPECT_EQ(ConsoleCommands::Current().Masked("password abc"), "password ***");

    game->Type("Password " + GameSettings::GetSetting<DebugConsoleSettings>()->Password);
    Play({"key Return", "type setgold 9", "key Return"});
    EXPECT_EQ(State()["gold"], 9);
    game->Quit();
    LaunchToReady();
    EXPECT_NE(ConsoleCommands::Current().Find("SetGold"), nullptr);
}

}  // namespace
