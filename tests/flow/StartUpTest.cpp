/*
 * Drives whole launches of the game through its loading stages and checks what the player sees
 * when a stage is slow, fails, stalls or asks for an update, and what a launch pays for time away.
 * A test launches, changes the scene before the loading reaches the stage it is about, then runs
 * frames by waiting for a time, a window or the ready state. SlowService and ScriptedPlugins stand
 * in for parts of the start-up, the second being steered by plain flags that a test may flip while
 * frames run. Where a test counts events it subscribes after the launch and before the frames that
 * raise them, since the listeners hear nothing earlier.
 */
#include "backend/plugins/PluginManagerFacade.h"
#include "backend/time/TimeSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/systems/OfflineGainSystem.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/storage/KeyValueStore.h"
#include "events/season/SeasonPassConflictResolveSystem.h"
#include "flow/GameFlowErrors.h"
#include "flow/GameFlowSystem.h"
#include "flow/loading/LoadingProgressSystem.h"
#include "flow/loading/StartUpErrors.h"
#include "framework/events/EventsManager.h"
#include "playtest/GameReport.h"
#include "sdk/core/Core.h"
#include "sdk/core/services/CoreService.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/data/IDataService.h"
#include "support/LoopbackServer.h"
#include "support/SystemsFixture.h"
#include "support/game/LaunchFixture.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialSystem.h"
#include "ui/effects/PulseScaleAnimation.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/startup/LoadingSplash.h"

using testing::HasSubstr;

namespace {

// An SDK service that does succeed, but 15 s after it is asked to start: later than the ten
// seconds after which the slow start is reported.
class SlowService : public Helvanta::AsyncCoreService {
    REFLECTED(SlowService);

    void OnInitialize(std::function<void(bool)> done) override {
        Observables::Timer(15).Subscribe([done] { done(true); }).AddTo(this);
    }
    void OnDeinitialize(std::function<void()> done) override { done(); }
};
DESCRIBE(SlowService) { type.Base<Object>(); }

// Answers the start-up's questions from its public fields, which a test sets between
// LaunchWithPlugins and the stage that asks. With the fields left as they are there is no update,
// no failure and no wait.
class ScriptedPlugins : public PluginManagerFacade {
    REFLECTED(ScriptedPlugins);

    bool RequireUpdate(bool& isForced) const override {
        // The out parameter is filled even when there is no update, so the caller never reads an
        // unset value.
        isForced = forced;
        return outdated;
    }
    void ShowAppInAppStore() override { ++storeVisits; }
    Task<> AwaitConsentIfRequired() override {
        // The exchange empties the field as it throws, so a failure strikes one attempt and the
        // next start passes this stage. As this is no coroutine, the exception leaves the call
        // itself and not the returned task.
        if (failure) throw GameFlowErrorException(*std::exchange(failure, {}));
        // The flag is read anew at each check, so a test ends the wait by clearing it.
        return WaitWhile([this] { return stalled; });
    }

    bool outdated = false;
    bool forced = false;
    bool stalled = false;
    int storeVisits = 0;
    std::optional<GameFlowErrors> failure;
};
DESCRIBE(ScriptedPlugins) { type.Base<PluginManagerFacade>(); }

class StartUpTest : public LaunchFixture {
protected:
    // The plugins are fetched after the launch because it is the launch that sets the systems up.
    // The caller sets the fields before it runs a frame, or the stage may have passed already.
    ScriptedPlugins& LaunchWithPlugins() {
        Launch();
        return *Systems::Get<ScriptedPlugins>();
    }
    // What the playtest sees, as one text, so that a test can search it for a caption or an
    // error's name wherever it stands.
    std::string Screen() { return game->Run("see").dump(); }
};

}  // namespace

TEST_F(StartUpTest, FirstAndLaterLaunchesPassEveryStageWithoutAnError) {
    // The second round starts from what the first one's Quit saved, so both a fresh start and a
    // return are covered.
    for (int launch = 0; launch < 2; ++launch) {
        Launch();
        std::set<std::string> captions;
        // The online stages may settle a conflict between the saves, which the season pass must hear.
        bool conflictsHeardOnline = true;
        // Declared after the captions and the flag that it writes to, so it is destroyed before
        // them and cannot write to either once they are gone.
        const Subscription watch =
            Systems::Get<LoadingProgressSystem>()->StateText().Subscribe([&](const std::string& caption) {
                captions.insert(caption);
                // With &= one miss stays false, even if the caption comes again while the system
                // exists.
                if (caption == "loading_online")
                    conflictsHeardOnline &= Systems::Exists<SeasonPassConflictResolveSystem>();
            });
        const EventLog<GameplayLoadedGameEvent> loaded;
        game->Run("until ready");
        game->Wait(1);

        EXPECT_EQ(State()["errors"], 0);
        EXPECT_FALSE(GameReport::IsWindowOpen("LoadingSplash"));
        ASSERT_EQ(loaded.size(), 1);
        EXPECT_GT(loaded[0].DataPointInitTime, TimeSpan::Zero()) << "the data layer's start is part of the loading";
        // A set counts different captions, so a caption shown twice does not help to reach 13.
        EXPECT_GE(captions.size(), 13);
        EXPECT_TRUE(conflictsHeardOnline);
        EXPECT_FALSE(captions.contains("")) << "a stage's caption is not preloaded";
        EXPECT_GE(Systems::Get<GameFlowSystem>()->GameBuildVersion(), 1);
        game->Quit();
    }
}

// A long frame while the club loads is part of the absence that the end of loading pays for, and is not paid again.
TEST_F(StartUpTest, AFrameGapWhileTheClubLoadsIsPaidOnceWithTheAbsence) {
    LaunchToReady();
    game->Run("cheat UnlockAndMaxOutAllLines true");
    game->Wait(2);
    game->Quit();

    constexpr double Away = 3600, Stall = 600;
    Launch(Away);
    // Stops in the middle of loading: the first site already runs, yet the state is not past
    // LOADING_GAMEPLAY. The systems come up during the launch, so each is tested for null before
    // it is used.
    game->Until("the club's load", [] {
        const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
        const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
        return flow && flow->CurrentGameState() == GameStateEnum::LOADING_GAMEPLAY && sites &&
               sites->CurrentAssemblyCompany() && sites->CurrentAssemblyCompany()->GetAssemblySite(0)->IsStarted();
    });
    std::vector<double> grants;
    const Subscription heard =
        Systems::Get<OfflineGainSystem>()->OfflineGainData().Subscribe([&](const OfflineGainContractData& data) {
            // Contracts with no time in them are not payments and would spoil the count.
            if (data.TotalTimeOffline > TimeSpan::Zero()) grants.push_back(data.TotalTimeOffline.TotalSeconds());
        });
    Time::Skip(Stall);
    game->Run("until ready");
    game->Wait(1);
    ASSERT_EQ(grants.size(), 1u) << "paid once, as loading ends";
    // 3600 s away and a 600 s gap make 4200 s in a single grant. The 60 s of tolerance take in the
    // loading itself, and are far too few to hide a lost gap.
    EXPECT_NEAR(grants[0], Away + Stall, 60);
}

TEST_F(StartUpTest, ASlowSdkIsReportedAfterTenSecondsAndTheButtonStartsAgain) {
    Launch();
    Helvanta::ServiceCatalog::Current().AddService<SlowService>();
    game->Run("until window LoadingSplash");
    // Just short of the ten seconds. The next wait brings the total to 10.6 s, past the limit but
    // still before the service answers at 15 s.
    game->Wait(9.8);
    EXPECT_FALSE(GameReport::IsWindowOpen("GeneralInfoWindow"));
    game->Wait(0.8);
    EXPECT_THAT(Screen(), HasSubstr("CoreInitError"));
    EXPECT_TRUE(GameReport::IsWindowOpen("LoadingSplash"));

    const EventLog<GameplayLoadedGameEvent> loaded;
    game->Tap("Ok");
    game->Run("until ready");
    // Long enough for a second limit of ten seconds to run out, and for the first attempt's 15 s
    // to pass (10.6 + 12 = 22.6), so that a leftover of either would show as a dialog or a second
    // load.
    game->Wait(12);
    EXPECT_EQ(loaded.size(), 1);
    EXPECT_FALSE(GameReport::IsWindowOpen("GeneralInfoWindow"));
    EXPECT_EQ(State()["errors"], 0);
}

TEST_F(StartUpTest, AnAliasChangeRestartsTheSdkWithoutADialog) {
    // Thrown on the first attempt only, so the SDK starts once before it and once after it, which
    // makes the two starts counted below. Nothing is tapped, so the restart has to come by itself.
    LaunchWithPlugins().failure = GameFlowErrors::DataPointAliasRestart;
    int starts = 0;
    const Subscription watch = Core::InitializationSucceeded().Subscribe([&] { ++starts; });
    game->Run("until ready");
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(State()["errors"], 0);
}

TEST_F(StartUpTest, AStalledStageOffersAReportUntilLoadingMovesOn) {
    ScriptedPlugins& plugins = LaunchWithPlugins();
    plugins.stalled = true;
    // The report is offered after about a minute: not at 59 s, but at 62 s.
    game->Wait(59);
    EXPECT_THROW(game->Locate("Report"), PlaytestFailure);
    // Loading rests at the stage that awaits the consent, which shows that this wait is the one
    // being timed.
    EXPECT_EQ(Systems::Get<LoadingProgressSystem>()->LoadingProgress().Value(), 55);
    game->Wait(3);
    EXPECT_NO_THROW(game->Locate("Report"));

    plugins.stalled = false;
    game->Step(2);
    EXPECT_THROW(game->Locate("Report"), PlaytestFailure);
    game->Run("until ready");
}

TEST_F(StartUpTest, AForcedUpdateCannotBeLeft) {
    ScriptedPlugins& plugins = LaunchWithPlugins();
    plugins.outdated = plugins.forced = true;
    game->Run("until window UpdateWindow");
    game->Wait(1);
    EXPECT_THROW(game->Locate("Skip"), PlaytestFailure);
    game->Tap("Download");
    // Neither the visit to the store nor Escape may close the window or let loading go on.
    game->Key(KeyCode::Escape);
    game->Wait(5);
    EXPECT_EQ(plugins.storeVisits, 1);
    EXPECT_EQ(State()["state"], "PRELOADING");
    EXPECT_TRUE(GameReport::IsWindowOpen("UpdateWindow"));
}

TEST_F(StartUpTest, AnOptionalUpdateIsOfferedAtTheStartAndOnReturningEveryTwoMinutes) {
    LaunchWithPlugins().outdated = true;
    // Gives the window a second to open, skips it if it did, and tells whether it was there. Each
    // call therefore adds two seconds to the times below.
    const auto skipIfOffered = [&] {
        game->Wait(1);
        const bool offered = GameReport::IsWindowOpen("UpdateWindow");
        if (offered) game->Tap("Skip");
        game->Wait(1);
        return offered;
    };
    game->Run("until window UpdateWindow");
    EXPECT_TRUE(skipIfOffered());
    game->Run("until ready");
    // The first return is offered the update although the start has just done so. 90 s after that
    // is too soon; 40 s more make over 130 s since the last offer, past the two minutes, so a
    // return without an offer does not start the count again.
    for (const auto [seconds, offered] : {std::pair(1, true), {90, false}, {40, true}}) {
        game->Away(seconds);
        EXPECT_EQ(skipIfOffered(), offered) << seconds;
    }
    // The last offer's time moves with the game's clock when that is set: set an hour back, it lies an hour behind.
    game->Away(1);
    EXPECT_FALSE(skipIfOffered());
    EventsManager::SendEvent(ClockSetGameEvent{.Moved = TimeSpan::FromHours(-1)});
    game->Away(1);
    EXPECT_TRUE(skipIfOffered());
}

TEST_F(StartUpTest, AServerErrorIsMaintenanceOnlyIfTheInternetAnswers) {
    // The local server plays the internet: with 200 the failure is shown as maintenance, with 503
    // under its own name.
    for (const int status : {200, 503}) {
        LoopbackServer server;
        server.Serve("/", {.status = status});
        LaunchWithPlugins().failure = GameFlowErrors::DataPointInitError;
        GameSettings::GetSetting<StartUpSettings>()->probeUrl = server.Url("/");
        const std::string expected = status == 200 ? "backstage" : "DataPointInitError";
        game->Until(expected, [&] {
            // The probe's answer takes real time, which the game's frames do not wait for, so each
            // round sleeps a little.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return Screen().find(expected) != std::string::npos;
        });
        game->Wait(0.5);
        game->Tap("Ok");
        // The failure was used up by the first attempt, so the start after the tap gets through.
        game->Run("until ready");
    }
}

// Back at the second rank with its first task still to do, the lesson holds the HUD back as the club opens and then
// leaves the player to play, pointing at nothing: the welcome back comes then, and pays once, when collected.
TEST_F(StartUpTest, AWelcomeBackInTheMiddleOfTheLessonsWaitsForTheLessonAndThenComes) {
    LaunchToReady();
    game->Run("cheat IncreasePrestige true");
    game->Wait(1);
    // A club that earns while away, its first stage halfway to the rank's first task.
    game->Run("cheat UnlockAndMaxOutAllLines true");
    Systems::Get<AssemblySiteSystem>()->CurrentAssemblySite()->SortedAssemblyLines().front()->SetLevel(5, 1);
    game->Wait(1);
    game->Quit();

    // Set for the second launch, so the rank and the club above are prepared without a lesson in
    // the way.
    options.tutorial = true;
    LaunchToReady(600);
    ASSERT_TRUE(Systems::Get<TutorialSystem>()->DisableHUDInit) << "no lesson holds the HUD back";
    ASSERT_EQ(Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->PrestigeLevel(), 2);
    const double cashAtLaunch = State()["cash"];
    game->Until("the welcome back", [] { return GameReport::IsWindowOpen("IdleCashWindow"); });
    EXPECT_TRUE(TutorialGuide::ArrowTargets().empty()) << "the welcome back opened over a lesson's pointer";
    const BigValue owed = Systems::Get<OfflineGainSystem>()->OfflineGainData().Value().TotalOfflineGain;
    ASSERT_GT(owed, 0);
    // Half the sum leaves room for what the running club earns meanwhile, and is still less than
    // the payment would add.
    EXPECT_LT(State()["cash"].get<double>(), cashAtLaunch + owed.mainValue / 2) << "paid before it was shown";

    game->Key(KeyCode::Escape);
    // The cash flies to its counter and is paid as it lands.
    game->Until("the collection", [] { return !Systems::Get<OfflineGainSystem>()->PendingContract(); });
    game->Wait(0.5);
    EXPECT_FALSE(GameReport::IsWindowOpen("IdleCashWindow"));
    EXPECT_GE(State()["cash"].get<double>(), cashAtLaunch + owed.mainValue * 0.99) << "collected once";
    EXPECT_TRUE(TutorialGuide::IsRunning()) << "the lesson goes on";
}

TEST_F(StartUpTest, TheDataLayerIsUpFromTheServicesStageOnAndAFullResetStartsItAgain) {
    Launch();
    std::map<int, bool> dataUpAtStage;
    const auto stages = Systems::Get<LoadingProgressSystem>();
    const Subscription watch = stages->LoadingProgress().Subscribe([&](float) {
        const auto data = Core::Data();
        // A later report from the same stage overwrites an earlier one, so the map holds how each
        // stage ended.
        dataUpAtStage[stages->MaxProgressToDisplay()] = data && data->IsInitialized();
    });
    game->Run("until ready");
    // A stage that was never reported reads as false here, so skipping one fails the test as well.
    for (const int stage : {45, 47, 50, 51, 52, 53, 54}) EXPECT_TRUE(dataUpAtStage[stage]) << "at stage " << stage;
    const auto before = Core::Data();
    EXPECT_TRUE(before->IsContainerInitialized("Internal") && before->IsContainerInitialized("Local"));
    EXPECT_TRUE(before->IsContainerInitialized("PlayFabDataPoint")) << "the cloud save starts at its own stage";

    // Puts a value into the old data layer and on to the store, so that its absence after the
    // reset proves something.
    before->GetProperty<int>("sessions", 1, "Internal");
    before->SaveImmediately("Internal");
    ASSERT_TRUE(Engine::Get<KeyValueStore>().HasKey("sessions"));
    game->Run("cheat ClearAllPrefs");
    // The reset empties the store once the writes it asked for are on disk, on later frames, and the game plays on
    // until then.
    game->Until("the store to be emptied", [] { return !Engine::Get<KeyValueStore>().HasKey("sessions"); });
    // Comes after the store is empty, since the old game is still ready until then and this would
    // return at once.
    game->Run("until ready");
    const auto after = Core::Data();
    ASSERT_TRUE(after && after->IsInitialized());
    EXPECT_NE(after.Get(), before.Get());
    EXPECT_FALSE(after->ContainsPropertyKey("sessions"));
    EXPECT_FALSE(Engine::Get<KeyValueStore>().HasKey("sessions"));
    EXPECT_EQ(State()["errors"], 0);
}

// The splash stays, with its canvas off, for the next company; its picture's pulses rest meanwhile.
TEST_F(StartUpTest, TheSplashsPicturePulsesOnlyWhileTheSplashShows) {
    Launch();
    game->Run("until window LoadingSplash");
    Ref<UIWindow> splash;
    for (const Ref<UIWindow>& window : Systems::Get<CanvasUISystem>()->GetAllWindows())
        if (window.As<LoadingSplash>()) splash = window;
    ASSERT_TRUE(splash);
    const auto pulsing = [&] {
        // Inactive children are included, so the filter below decides what counts as pulsing, not
        // the search.
        const auto pulses = splash->Node().GetComponentsInChildren<PulseScaleAnimation>(true);
        return std::ranges::count_if(pulses, [](const auto& pulse) { return pulse->IsActiveAndEnabled(); });
    };
    const auto pulses = pulsing();
    EXPECT_GT(pulses, 10);
    game->Run("until ready");
    game->Wait(1);
    EXPECT_EQ(pulsing(), 0);

    game->Run("cheat ReloadGameplay");
    game->Run("until window LoadingSplash");
    // The same window object is asked again, and the full count shows that no pulse stayed at
    // rest.
    EXPECT_EQ(pulsing(), pulses);
    game->Run("until ready");
    game->Wait(1);
    EXPECT_EQ(pulsing(), 0);
}
