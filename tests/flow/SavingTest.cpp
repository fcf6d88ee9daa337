#include <nlohmann/json.hpp>

#include "backend/game/NetworkSystem.h"
#include "backend/time/TimeSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/PartialCompanyJson.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/systems/OfflineGainSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "events/SerializableDateTime.h"
#include "events/season/SeasonPassSystem.h"
#include "flow/GameFlowSystem.h"
#include "flow/saving/SaveCheck.h"
#include "flow/saving/UserDeviceInspector.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "playtest/GameReport.h"
#include "playtest/Sight.h"
#include "save/CloudTookSaveGameEvent.h"
#include "save/ResolveConflictGameEvent.h"
#include "save/SaveSystem.h"
#include "support/game/LaunchFixture.h"
#include "ui/localization/Localize.h"

namespace {

class SavingTest : public LaunchFixture {
protected:
    SavingTest() { LaunchToReady(); }

    static GameFlowSystem& Flow() { return *Systems::Get<GameFlowSystem>(); }
    static std::string StoredCompany() { return Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::CompanyMain); }
    static double StoredCash() {
        return PartialCompanyJson::Parse(StoredCompany()).value_or(PartialCompanyJson()).SoftCurrency.mainValue;
    }

    // At once, without a frame in between.
    static void SetCash(double cash) {
        Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->SoftCurrency.SetValue(cash);
    }
    void Reload(bool preload) {
        Flow().LoadGameplay(GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate(), preload);
        game->Run("until ready");
    }
};

}  // namespace

TEST_F(SavingTest, AChangeMadeJustBeforeClosingIsKept) {
    SetCash(4321);
    game->Run("cheat SetGold 77");
    game->Quit();
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
    LaunchToReady();
    EXPECT_EQ(State()["cash"], 4321);
    EXPECT_EQ(State()["gold"], 77);
}

TEST_F(SavingTest, LastChancesSaveTheNewestStateWhileAnotherSaveRuns) {
    const std::function<void()> ways[] = {
        [&] { game->Quit(); },
        [&] { game->Away(0); },
        [&] { Reload(true); },
        [&] { Reload(false); },
    };
    double cash = 1000;
    for (const auto& leave : ways) {
        SetCash(1);
        Flow().SaveCurrentGameState();
        SetCash(++cash);
        leave();
        LaunchToReady();
        EXPECT_EQ(State()["cash"], cash);
    }
}

TEST_F(SavingTest, AReloadReadsWhatLeavingWrote) {
    game->Run("cheat SetGold 12");
    SetCash(555);
    Reload(false);
    EXPECT_EQ(State()["cash"], 555);
    EXPECT_EQ(State()["gold"], 12);
}

TEST_F(SavingTest, AvoidingASaveSkipsOneExitOnly) {
    SetCash(100);
    Reload(true);
    SetCash(200);
    Flow().AvoidNextGamePlaySave();
    Reload(true);
    EXPECT_EQ(State()["cash"], 100);
    SetCash(300);
    Reload(true);
    EXPECT_EQ(State()["cash"], 300);
}

TEST_F(SavingTest, ARefusedSaveRunsOnceSavingIsEnabled) {
    Flow().SetIsSavingEnabled(false);
    SetCash(900);
    Flow().SaveCurrentGameState();
    game->Step(3);
    EXPECT_NE(StoredCash(), 900);
    Flow().SetIsSavingEnabled(true);
    game->Step(3);
    EXPECT_EQ(StoredCash(), 900);

    SetCash(901);
    Flow().SetIsSavingEnabled(false);
    Flow().SetIsSavingEnabled(true);
    game->Step(3);
    EXPECT_EQ(StoredCash(), 900);
}

TEST_F(SavingTest, SavingComesBackWithTheLastHoldOnly) {
    Subscription first = Flow().HoldSaving("first");
    {
        const Subscription second = Flow().HoldSaving("second");
        // The flow's switch does not overrule a hold.
        Flow().SetIsSavingEnabled(true);
        SetCash(900);
        Flow().SaveCurrentGameState();
        first.Dispose();
        game->Step(3);
        EXPECT_FALSE(Flow().IsSavingEnabled());
        EXPECT_NE(StoredCash(), 900);
    }
    game->Step(3);
    EXPECT_TRUE(Flow().IsSavingEnabled());
    EXPECT_EQ(StoredCash(), 900);
}

TEST_F(SavingTest, ARankUpWhileIdleCashWaitsIsOnDiskBeforeTheReload) {
    game->Run("cheat FillSites");
    game->Quit();
    LaunchToReady(3600);
    game->Run("until window IdleCashWindow");

    int writes = 0;
    const Subscription counter =
        Engine::Get<KeyValueStore>().Written.Subscribe([&](bool written) { writes += written; });
    std::optional<PartialCompanyJson> left;
    const Subscription leaving = EventsManager::AddListener<LeavingCompanyGameEvent>([&] {
        if (!left) left = PartialCompanyJson::Parse(StoredCompany());
    });
    game->Run("cheat IncreasePrestige true");
    game->Until("the reload into the next rank", [&] {
        game->Key(KeyCode::Escape);
        game->Wait(0.3);
        return left.has_value();
    });
    EXPECT_GE(writes, 1);
    EXPECT_EQ(left->PrestigeLevel(), 2);

    game->Run("until ready");
    game->Wait(2);
    EXPECT_TRUE(Flow().IsSavingEnabled());
    EXPECT_FALSE(GameReport::IsWindowOpen("IdleCashWindow"));
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
}

// The welcome back holds saving for as long as it shows, and the periodic save that falls due meanwhile is asked for
// every frame: it is logged as it starts waiting and as it goes, not once a frame.
TEST_F(SavingTest, APeriodicSaveHeldByTheWelcomeBackIsLoggedOnceAsItWaitsAndOnceAsItGoes) {
    game->Run("cheat FillSites");
    game->Quit();
    LaunchToReady(3600);
    game->Run("until window IdleCashWindow");
    BridgeLog::EnableAllLogs();
    std::vector<std::string> lines;
    const Subscription listener = EngineLog::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    const auto logged = [&](std::string_view text) {
        return std::ranges::count_if(lines, [&](const std::string& line) { return line.find(text) != line.npos; });
    };
    game->Wait(90);
    ASSERT_TRUE(GameReport::IsWindowOpen("IdleCashWindow"));
    EXPECT_EQ(logged("_currentSaveEta<0"), 1);
    // The saver's own refusal may have come before, as the window opened.
    EXPECT_LE(logged("saving is off"), 1);

    game->Key(KeyCode::Escape);
    game->Run("until ready");
    game->Wait(2);
    EXPECT_EQ(logged("saving again after"), 1);
    EXPECT_EQ(logged("the save due for"), 1);
    EXPECT_EQ(logged("_currentSaveEta<0"), 1);
    EXPECT_LT(lines.size(), 300u) << "90 s of play at 30 frames a second";
}

TEST_F(SavingTest, ASaveCutShortSaysSoAndLeavesItsChangesToTheNextSave) {
    LaunchAtSeasonPassRank();
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    std::vector<std::string> warnings;
    const Subscription listener = EngineLog::Listen([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    int writes = 0;
    const Subscription counter = store.Written.Subscribe([&] { ++writes; });

    SetCash(900);
    Flow().SaveCurrentGameState();
    // The season pass writes its part on a worker, and removing it meanwhile cancels that part.
    Systems::Remove<SeasonPassSystem>();
    game->Step(3);
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("cut short")));
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_TRUE(Flow().SaveOnEnable());

    Flow().SaveCurrentGameState();
    game->Step(3);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(store.HasPendingEntries());
    EXPECT_FALSE(Flow().SaveOnEnable());
    EXPECT_EQ(StoredCash(), 900);
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
}

TEST_F(SavingTest, ASaveAskedForWhileAnotherRunsIsWrittenAsSoonAsThatEnds) {
    LaunchAtSeasonPassRank();
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    for (const bool awaited : {false, true}) {
        int writes = 0;
        std::optional<int> writesWhenDone;
        const Subscription counter = store.Written.Subscribe([&] { ++writes; });
        SetCash(900);
        Flow().SaveCurrentGameState();
        ASSERT_TRUE(Flow().IsSaving()) << "the season pass writes its part on a worker";

        // A purchase or a spin in that moment, after the running save took its snapshot.
        const double cash = awaited ? 902 : 901;
        SetCash(cash);
        Task<> waiting = Task<>::Completed();
        if (awaited) {
            waiting = Flow().SaveCurrentGameStateAsync();
        } else {
            Flow().SaveCurrentGameState();
        }
        game->Until(
            "the save that follows",
            [&] {
                if (waiting.IsCompleted() && !writesWhenDone) writesWhenDone = writes;
                return writes >= 2 && writesWhenDone.has_value();
            },
            5);
        EXPECT_EQ(writes, 2);
        EXPECT_EQ(StoredCash(), cash);
        EXPECT_FALSE(store.HasPendingChanges());
        if (awaited) EXPECT_EQ(writesWhenDone, 2) << "whoever waits for it waits until it is written";
        game->Step(30);
        EXPECT_EQ(writes, 2) << "and no more follow";
    }
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
}

TEST_F(SavingTest, AWriteAskedForElsewhereWhileASaveIsHalfwayGoesToDiskWithThatSave) {
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    int writes = 0;
    const Subscription counter = store.Written.Subscribe([&] { ++writes; });
    SetCash(900);
    Flow().SaveCurrentGameState();
    ASSERT_TRUE(Flow().IsSaving()) << "the pieces are written out on workers";

    // A score that the service has just taken is noted at once, as a language or a setting is.
    BaseNetworkSystem::SetLastSentEventId(41);
    EXPECT_EQ(writes, 0) << "half of the save reached the disk";
    game->Until("the save", [&] { return !Flow().IsSaving(); }, 5);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(StoredCash(), 900);

    // With no save under way it is written at once.
    BaseNetworkSystem::SetLastSentEventId(42);
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
}

// From the second rank on a clock set back is reported among the errors; it pays nothing either way.
TEST_F(SavingTest, AClockSetBackPaysNoTimeAwayAndIsReported) {
    game->Run("cheat FillSites");
    ReloadAtRank(2);
    game->Quit();
    LaunchToReady(-7200);
    game->Wait(2);
    EXPECT_FALSE(GameReport::IsWindowOpen("IdleCashWindow"));
    EXPECT_EQ(EngineLog::ErrorCount(), 1);
    EXPECT_EQ(State()["errors"], 1);

    // Nor does the next launch on the right clock: its absence counts from the latest time that a launch has seen,
    // the save's before the clock went back. An hour after that one pays an hour.
    game->Quit();
    LaunchToReady(7200 - 60);
    game->Wait(2);
    EXPECT_FALSE(GameReport::IsWindowOpen("IdleCashWindow"));
    game->Quit();
    LaunchToReady(3600);
    game->Run("until window IdleCashWindow");
}

TEST_F(SavingTest, ClosingWhileTheCompanyLoadsKeepsTheAbsenceToBePaid) {
    game->Away(0);
    const std::string before = StoredCompany();
    Launch(3600);
    game->Until("the company", [] {
        const auto sites = Systems::Find<AssemblySiteSystem>();
        return sites && sites->CurrentAssemblyCompany();
    });
    ASSERT_EQ(State()["state"], "LOADING_GAMEPLAY");
    game->Quit();
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
    Launch();
    EXPECT_EQ(StoredCompany(), before);
}

TEST_F(SavingTest, ClosingWhileSavingIsOffWritesNoHalfOfTheChange) {
    const auto freeBoxes = [] { return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::NumFreeBoxes); };
    game->Away(0);
    const int before = freeBoxes();
    Flow().SetIsSavingEnabled(false);
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::NumFreeBoxes, PrefsTypeEnum::Store, before + 7);
    game->Quit();
    Launch();
    EXPECT_EQ(freeBoxes(), before);
}

TEST_F(SavingTest, ARankUpIsKeptHoweverItsCelebrationEnds) {
    for (const int rank : {2, 3}) {
        game->Run("cheat IncreasePrestige true");
        game->Wait(1);
        game->Quit();
        LaunchToReady();
        EXPECT_EQ(State()["rank"], rank);
    }

    game->Run("cheat IncreasePrestige true");
    game->Until("the request for a rating", [&] {
        if (GameReport::IsWindowOpen("RateUsPopup")) return true;
        game->Key(KeyCode::Escape);
        return false;
    });
    game->Run("cheat CloseAllDialogs false");
    game->Wait(5);
    LaunchToReady();
    EXPECT_EQ(State()["rank"], 4);
}

TEST_F(SavingTest, OfflineEarningsThatWereNotCollectedAreOfferedAgainAfterAKillAndPaidOnClosing) {
    game->Run("cheat FillSites");
    game->Quit();
    for (const double secondsLater : {3600, 1}) {
        LaunchToReady(secondsLater);
        game->Run("until window IdleCashWindow");
    }
    const double before = State()["cash"];
    game->Quit();
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
    LaunchToReady();
    EXPECT_GT(State()["cash"], before);
}

TEST_F(SavingTest, TheGameSavesByItselfAfterAMinuteAndAfterTheLastDialog) {
    SetCash(60);
    game->Wait(58);
    EXPECT_NE(StoredCash(), 60);
    game->Wait(3);
    EXPECT_EQ(StoredCash(), 60);

    SetCash(5);
    const auto pressEscapeAndWait = [&](double seconds) {
        game->Key(KeyCode::Escape);
        game->Wait(seconds);
    };
    // The quit question opens, closes, and opens again before the timer is out.
    for (const double seconds : {1, 3, 6}) pressEscapeAndWait(seconds);
    EXPECT_EQ(StoredCash(), 60);
    pressEscapeAndWait(5.5);
    EXPECT_EQ(StoredCash(), 5);
}

TEST_F(SavingTest, ASaveSaysWhenAGameThatPlaysOnSavesNextAndAConflictBringsThatCloser) {
    const auto nextSaveIn = [] {
        const nlohmann::json document = nlohmann::json::parse(StoredCompany());
        const auto stamp = [&](const char* name) {
            return document.contains(name) && document[name].is_string()
                       ? DateTime::TryParse(document[name].get<std::string>(), DateTime::Zone::Ignore)
                       : std::nullopt;
        };
        const std::optional<DateTime> next = stamp("_nextSaveBy");
        return next ? std::optional((*next - stamp("_lastSaveTime").value()).TotalSeconds()) : std::nullopt;
    };
    // The periodic save, on a device of its own: five minutes to the next, a minute's upload batch, and the way up.
    game->Wait(61);
    EXPECT_THAT(nextSaveIn(), testing::Optional(testing::DoubleNear(300 + 60 + 30, 1)));
    game->Away(0);
    EXPECT_EQ(nextSaveIn(), std::nullopt) << "nobody plays on after the save as the game pauses";

    // Another device's save met: the next save comes at the pace of two devices, not five minutes after the last.
    Flow().SaveCurrentGameState();
    game->Wait(2);
    EventsManager::SendEvent(ResolveConflictGameEvent{.UseAlternate = false});
    SetCash(7);
    game->Wait(61);
    EXPECT_EQ(StoredCash(), 7);
}

// A club loaded from another device's save that the other device made while playing on: the time from that save to
// the load is that device's while it may still be playing. This club never plays it: once that device is due with its
// next save, the first upload of this device that the cloud takes pays it, once, as the welcome back. Where nothing
// went up before then, nothing newer of that device's came, and the words say so. An upload taken before the due has
// the cloud refuse what that device sends later, so its silence tells nothing: the time is paid all the same, for the
// time that this club went unplayed (that device, had it played on, meets this side with its refused save, and the
// player keeps one of the two). Its later save met first, the conflict's choice decides: keeping this side pays the
// time at once, since nobody on it played that time, and taking the cloud's drops it with this side.
TEST_F(SavingTest, TheTimeSinceAnotherDevicesLastSaveIsPaidOnceOnTheClubThatPlaysOn) {
    game->Run("cheat FillSites");
    Flow().SaveCurrentGameState();
    game->Wait(1);
    const std::string club = StoredCompany();
    // That club as a device's save made now while playing on, due with its next save that much later (300 s), loaded
    // 100 s later on this device. This device's own first upload then reaches the cloud about 120 s after the load.
    const auto loadSavedOn = [&](const std::string& device, double dueAfter = 300) {
        game->Until("no save under way", [] { return !Engine::Get<KeyValueStore>().IsHeld(); });
        nlohmann::json document = nlohmann::json::parse(club);
        const DateTime now = Systems::Get<TimeSystem>()->GetCurrentTime();
        document["_lastSaveTime"] = now.ToIsoString();
        document["_savedOn"] = device;
        document["_nextSaveBy"] = (now + TimeSpan::FromSeconds(dueAfter)).ToIsoString();
        Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::CompanyMain, PrefsTypeEnum::ProductionSite,
                                               document.dump());
        ASSERT_TRUE(Systems::Get<SaveSystem>()->SaveToPersistentLocation());
        LaunchToReady(100);
        game->Wait(1);
    };
    const auto shown = [] {
        const bool open = GameReport::IsWindowOpen("IdleCashWindow");
        return open ? std::optional(Systems::Get<OfflineGainSystem>()->OfflineGainData().Value()) : std::nullopt;
    };
    const auto collect = [&] {
        game->Key(KeyCode::Escape);
        game->Wait(1);
    };

    // What that device's own relaunch pays for those 100 s.
    loadSavedOn(AssemblyCompany::ThisDevicesMark());
    const std::optional<OfflineGainContractData> relaunch = shown();
    ASSERT_TRUE(relaunch);
    ASSERT_GT(relaunch->TotalOfflineGain, 0);
    collect();

    enum class Then { CloudTakesASave, KeepsThisDevicesInAConflict, TakesTheCloudsInAConflict, KilledAndRelaunched };
    struct Step {
        double at;
        Then then;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // The step after which the time is paid, if any.
        int paidAfter;
        double dueAfter = 300;
        // What the welcome back says of it.
        const char* words = "idle_rank_unplayed";
    };
    const Case cases[] = {
        {"closed: the cloud takes this device's first save after it is due, and one more",
         {{230, Then::CloudTakesASave}, {420, Then::CloudTakesASave}},
         0,
         150,
         "idle_rank_between_devices"},
        {"the cloud takes a save before it is due, and two after",
         {{150, Then::CloudTakesASave}, {350, Then::CloudTakesASave}, {420, Then::CloudTakesASave}},
         1},
        {"closed, and the cloud takes no save", {{420, Then::KilledAndRelaunched}}, -1},
        {"this device killed and relaunched before it is due, its save sent up as it starts",
         {{150, Then::KilledAndRelaunched}, {350, Then::CloudTakesASave}},
         1},
        {"its later save met, this device's kept: nobody on this side played the time",
         {{150, Then::KeepsThisDevicesInAConflict}, {350, Then::CloudTakesASave}},
         0},
        {"its later save met, the cloud's taken",
         {{150, Then::TakesTheCloudsInAConflict}, {350, Then::CloudTakesASave}},
         -1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        loadSavedOn("0123456789abcdef", each.dueAfter);
        EXPECT_FALSE(shown()) << "no time away at the load";
        double since = 101;
        std::vector<std::pair<int, OfflineGainContractData>> paid;
        for (int index = 0; index < static_cast<int>(each.steps.size()); ++index) {
            const Step& step = each.steps[index];
            game->Wait(step.at - since);
            since = step.at;
            switch (step.then) {
                case Then::CloudTakesASave: EventsManager::SendEvent(CloudTookSaveGameEvent{}); break;
                case Then::KeepsThisDevicesInAConflict:
                case Then::TakesTheCloudsInAConflict:
                    EventsManager::SendEvent(
                        ResolveConflictGameEvent{.UseAlternate = step.then == Then::TakesTheCloudsInAConflict});
                    break;
                case Then::KilledAndRelaunched:
                    Flow().SaveCurrentGameState();
                    game->Wait(1);
                    LaunchToReady(30);
                    since += 31;
                    // This device's own time away since its own save, paid as ever.
                    game->Wait(1);
                    if (shown()) collect();
                    break;
            }
            game->Wait(1);
            since += 1;
            if (const std::optional<OfflineGainContractData> gain = shown()) {
                paid.emplace_back(index, *gain);
                const std::string words = Localize::Text(each.words);
                EXPECT_TRUE(Sight::ShowsText(words.substr(words.find("$LVL") + 4))) << each.words;
                collect();
                since += 1;
            }
        }
        if (each.paidAfter < 0) {
            EXPECT_TRUE(paid.empty());
            continue;
        }
        ASSERT_EQ(paid.size(), 1u) << "paid once";
        EXPECT_EQ(paid[0].first, each.paidAfter);
        EXPECT_NEAR(paid[0].second.TotalTimeOffline.TotalSeconds(), relaunch->TotalTimeOffline.TotalSeconds(), 1);
        EXPECT_NEAR(paid[0].second.TotalOfflineGain.mainValue, relaunch->TotalOfflineGain.mainValue,
                    relaunch->TotalOfflineGain.mainValue * 1e-3);
    }
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
}

// Time away that a save carries (a welcome back still to be collected, time owed to this device) is paid at its load.
// From this device's own save, the player was away; from another device's, this device may have been playing that
// time on the side that it let go of, and the welcome back says only that the club went unplayed.
TEST_F(SavingTest, TimeAwayPaidAtTheLoadOfAnotherDevicesSaveSaysOnlyThatTheClubWentUnplayed) {
    game->Run("cheat FillSites");
    AssemblyCompany& club = *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
    club.HoldUncollected(OwedTimeAway{.span = TimeSpan::FromSeconds(90), .cash = BigValue(5000.0), .away = true});
    club.OweTimeAway({.span = TimeSpan::FromSeconds(30),
                      .cash = BigValue(2000.0),
                      .dueBy = Systems::Get<TimeSystem>()->GetCurrentTime() + TimeSpan::FromSeconds(3600),
                      .waitsOn = AssemblyCompany::ThisDevicesMark()});
    Flow().SaveCurrentGameState();
    game->Wait(1);
    const std::string saved = StoredCompany();
    for (const auto& [savedOn, words] : {std::pair{AssemblyCompany::ThisDevicesMark(), "idle_rank"},
                                         std::pair{std::string("0123456789abcdef"), "idle_rank_unplayed"}}) {
        SCOPED_TRACE(words);
        game->Until("no save under way", [] { return !Engine::Get<KeyValueStore>().IsHeld(); });
        nlohmann::json document = nlohmann::json::parse(saved);
        document["_savedOn"] = savedOn;
        document.erase("_nextSaveBy");
        Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::CompanyMain, PrefsTypeEnum::ProductionSite,
                                               document.dump());
        ASSERT_TRUE(Systems::Get<SaveSystem>()->SaveToPersistentLocation());
        LaunchToReady();
        game->Run("until window IdleCashWindow");
        const OfflineGainContractData shown = Systems::Get<OfflineGainSystem>()->OfflineGainData().Value();
        // And the seconds since the save, as ever.
        EXPECT_GE(shown.TotalTimeOffline.TotalSeconds(), 119);
        EXPECT_LT(shown.TotalTimeOffline.TotalSeconds(), 140);
        EXPECT_GE(shown.TotalOfflineGain.mainValue, 7000);
        const std::string text = Localize::Text(words);
        EXPECT_TRUE(Sight::ShowsText(text.substr(text.find("$LVL") + 4)));
        game->Key(KeyCode::Escape);
        game->Wait(1);
    }
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
}

// A device that quits and is launched again at once plays on from its quit save, which says that nobody does. Its
// first save, made as play starts, says that it plays on and by when it saves again, with the periodic save's pace
// kept. Another device taking that save a couple of minutes later pays nothing at the load, rather than the whole
// time since the quit as time away.
TEST_F(SavingTest, ALaunchThatPlaysOnFromAQuitSaveSaysSoAtOnceSoThatAnotherDeviceTakingItPaysNoTimeAway) {
    game->Run("cheat FillSites");
    game->Quit();
    LaunchToReady(1);
    game->Wait(2);
    nlohmann::json document = nlohmann::json::parse(StoredCompany());
    ASSERT_TRUE(document.contains("_nextSaveBy") && document["_nextSaveBy"].is_string())
        << "the launch's first save says that this device plays on";
    const auto at = [&](const char* name) {
        return DateTime::TryParse(document[name].get<std::string>(), DateTime::Zone::Ignore).value();
    };
    // The next periodic save a minute after the launch, the upload batch after that, and the way up.
    EXPECT_LE((at("_nextSaveBy") - at("_lastSaveTime")).TotalSeconds(), 60 + 60 + 30 + 1);

    // The same save read by another device 130 s later: past the time that opens a welcome back.
    game->Until("no save under way", [] { return !Engine::Get<KeyValueStore>().IsHeld(); });
    document["_savedOn"] = "0123456789abcdef";
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::CompanyMain, PrefsTypeEnum::ProductionSite, document.dump());
    ASSERT_TRUE(Systems::Get<SaveSystem>()->SaveToPersistentLocation());
    LaunchToReady(130);
    game->Wait(1);
    EXPECT_FALSE(GameReport::IsWindowOpen("IdleCashWindow")) << "no time away paid for time the other device played";
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
}

// Killed while it played, the device's save still names a next save, and that time is past at the next launch: the
// save says nobody plays it on as much as a quit save does, and the launch says at once that it does.
TEST_F(SavingTest, ALaunchFromASaveWhoseNextSaveWasDueSaysAtOnceThatItPlaysOn) {
    game->Run("cheat FillSites");
    game->Quit();
    LaunchToReady(1);
    game->Until("no save under way", [] { return !Engine::Get<KeyValueStore>().IsHeld(); });
    nlohmann::json document = nlohmann::json::parse(StoredCompany());
    ASSERT_TRUE(document.contains("_nextSaveBy"));
    document["_nextSaveBy"] = document["_lastSaveTime"];
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::CompanyMain, PrefsTypeEnum::ProductionSite, document.dump());
    ASSERT_TRUE(Systems::Get<SaveSystem>()->SaveToPersistentLocation());

    LaunchToReady(1);
    game->Wait(2);
    document = nlohmann::json::parse(StoredCompany());
    const auto at = [&](const char* name) {
        return DateTime::TryParse(document[name].get<std::string>(), DateTime::Zone::Ignore).value();
    };
    ASSERT_TRUE(document.contains("_nextSaveBy") && document["_nextSaveBy"].is_string());
    EXPECT_GT(at("_nextSaveBy"), at("_lastSaveTime")) << "the launch's first save names its next save anew";
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
}

TEST_F(SavingTest, DevicesAreCountedForThirtyDays) {
    const DateTime now = DateTime::UtcNow();
    const std::map<std::string, SerializableDateTime> devices{{"recent", SerializableDateTime(now.AddDays(-29))},
                                                              {"stale", SerializableDateTime(now.AddDays(-31))}};
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::LastUsedDeviceIdList, PrefsTypeEnum::Account,
                                           SavedJson::Write(devices));
    EXPECT_EQ(UserDeviceInspector::GetLastTimeLoggedDeviceCount(), 2);
    EXPECT_EQ(UserDeviceInspector::GetLastTimeLoggedDeviceCount(), 2);
}

TEST_F(SavingTest, TheAccountsOtherDevicesShowInTheLogOnlyShortened) {
    // Another phone of the account, which logs in with this id alone.
    const std::string other = "7d1f0c2b9a8e4f6d5c3b2a1908f7e6d5";
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::LastUsedDeviceIdList, PrefsTypeEnum::Account,
                                           SavedJson::Write(std::map<std::string, SerializableDateTime>{
                                               {other, SerializableDateTime(DateTime::UtcNow())}}));
    BridgeLog::EnableAllLogs();
    std::string log;
    const Subscription listening = EngineLog::Listen([&](LogLevel, std::string_view line) { log += line; });
    EXPECT_EQ(UserDeviceInspector::GetLastTimeLoggedDeviceCount(), 2);
    EXPECT_THAT(log, testing::HasSubstr("Save _lastLogedDevices"));
    EXPECT_THAT(log, testing::HasSubstr(other.substr(0, 6) + "..."));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr(other)));
}

TEST_F(SavingTest, TheNewerReadableCopyWinsAndATieStaysLocal) {
    game->Away(1);
    const std::string older = StoredCompany();
    game->Away(1);
    const std::string newer = StoredCompany();
    EXPECT_TRUE(SaveCheck::IsLocalSaveNewerDateCheck(newer, older));
    EXPECT_TRUE(SaveCheck::IsLocalSaveNewerDateCheck(older, older));
    EXPECT_FALSE(SaveCheck::IsLocalSaveNewerDateCheck(older, newer));
    EXPECT_FALSE(SaveCheck::IsLocalSaveNewerDateCheck("{broken", older));
    EXPECT_TRUE(SaveCheck::IsLocalSaveNewerDateCheck(older, "{broken"));
}
