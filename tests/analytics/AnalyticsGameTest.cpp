/*
 * Launches, quits and kills the whole game and checks which events each analytics outlet recorded.
 * The tests bring it up with LaunchToReady, act through console lines, sent events or Impression,
 * and read the journal back through Sent, Count, Names and Value. The journal is read for the
 * current run only, so counts begin again at zero after a relaunch, while the save goes on from
 * the run before. Quit lets the game save on its way out; resetting game without it stands for a
 * kill, which leaves the stored text as StoreAnalytics flushed it.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "analytics/AnalyticsFixture.h"
#include "analytics/AnalyticsSettings.h"
#include "analytics/AnalyticsSystem.h"
#include "backend/game/DataPointSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "save/SaveSystem.h"
#include "sdk/firebase/FirebaseService.h"
#include "store/StoreEvents.h"
#include "store/StoreItemSettings.h"
#include "store/purchases/InApp.h"
#include "support/game/LaunchFixture.h"
#include "tools/cheats/CommonCheatsScript.h"

namespace {

using testing::ElementsAre;

// Four runs of one profile, with the argument of LaunchToReady as the seconds that pass before
// each: the first run, then 60 seconds, one day and two days later. Each block reads its own run's
// journal, so it has to come before the next Quit and launch.
TEST_F(AnalyticsGameTest, AFirstRunReportsTheInstallAndASecondRunTheSessionBefore) {
    LaunchToReady();
    // The ASSERT on the count guards the index in the next line: with no such event the test stops
    // here and does not read past the end of an empty vector.
    ASSERT_EQ(Count("devtodev", "session_start"), 1u);
    // The type counts as well as the number. This event carries the day as text, while
    // AB_retention carries it as a 64-bit integer, and values of different types do not compare
    // equal.
    EXPECT_EQ(Value(Sent("devtodev", "session_start")[0], "retention_day"), AnalyticsValue(std::string("0")));
    EXPECT_EQ(Count("devtodev", "first_launch"), 1u);
    EXPECT_EQ(Count("firebase", "login_event"), 1u);
    ASSERT_EQ(Count("devtodev", "AB_retention"), 1u);
    EXPECT_EQ(Value(Sent("devtodev", "AB_retention")[0], "retention_day"), AnalyticsValue(std::int64_t{0}));
    ASSERT_EQ(Count("firebase", "AB_retention"), 1u);
    EXPECT_EQ(Value(Sent("firebase", "AB_retention")[0], "day"), AnalyticsValue(std::int64_t{0}));
    // A session's end is reported by the start that follows it, so a first run has none to report.
    // The second run below has exactly one.
    EXPECT_EQ(Count("devtodev", "session_end"), 0u);
    // The first rank starts in both rank groups, the main club's and the event clubs'.
    ASSERT_EQ(Count("devtodev", "rank"), 2u);
    for (const auto& rank : Sent("devtodev", "rank"))
        EXPECT_EQ(Value(rank, "action"), AnalyticsValue(std::string("start")));
    EXPECT_EQ(Count("devtodev", "level_up"), 2u);

    game->Quit();
    LaunchToReady(60);
    ASSERT_EQ(Count("devtodev", "session_start"), 1u);
    EXPECT_EQ(Value(Sent("devtodev", "session_start")[0], "total_sessions_in_game"), AnalyticsValue(std::int64_t{2}));
    EXPECT_EQ(Count("devtodev", "session_end"), 1u);
    EXPECT_EQ(Count("devtodev", "first_launch"), 0u);
    EXPECT_EQ(Count("devtodev", "AB_retention"), 0u) << "the same day again";
    // The end of the first run comes after the start of this one.
    const std::vector<std::string> names = Names("devtodev");
    // A missing name would make find return the end, and a missing session_end would then pass as
    // coming later. The counts of one checked above rule that out.
    EXPECT_LT(std::ranges::find(names, "session_start"), std::ranges::find(names, "session_end"));

    // A day later, both outlets count one day of retention.
    game->Quit();
    LaunchToReady(86400);
    EXPECT_EQ(Value(Sent("devtodev", "AB_retention").at(0), "retention_day"), AnalyticsValue(std::int64_t{1}));
    EXPECT_EQ(Value(Sent("firebase", "AB_retention").at(0), "day"), AnalyticsValue(std::int64_t{1}));
    EXPECT_EQ(Value(Sent("devtodev", "session_start").at(0), "retention_day"), AnalyticsValue(std::string("1")));

    // The short funnel counts calendar days on from its last report: two more make three.
    game->Quit();
    // The report before gave day 1, and two more days make 1 + 2 = 3. The at(0) below throws on an
    // empty list, which fails the test without a separate count check.
    LaunchToReady(2 * 86400);
    EXPECT_EQ(Value(Sent("firebase", "AB_retention").at(0), "day"), AnalyticsValue(std::int64_t{3}));
}

// One rank-up from the first rank is followed through the outlets. Firebase and the DevToDev "end"
// name the finished rank, 1, while the level_up reports and the attribution's Level_02 name the
// level reached, 2.
TEST_F(AnalyticsGameTest, ARankUpReportsTheFinishedRankToEveryOutlet) {
    LaunchToReady();
    game->Run("cheat IncreasePrestige true");
    game->Wait(1);
    EXPECT_EQ(Count("firebase", "rank_completed_1"), 1u);
    ASSERT_EQ(Count("firebase", "rank_completed"), 1u);
    EXPECT_EQ(Value(Sent("firebase", "rank_completed")[0], "rank"), AnalyticsValue(std::string("1")));
    ASSERT_EQ(Count("firebase", "player_rank_up_event"), 1u);
    EXPECT_EQ(Value(Sent("firebase", "player_rank_up_event")[0], "new_rank"), AnalyticsValue(std::int64_t{1}));

    std::vector<std::string> actions;
    for (const auto& rank : Sent("devtodev", "rank")) actions.push_back(std::get<std::string>(Value(rank, "action")));
    // The first run's start in both groups, then the main company's end and start.
    ASSERT_THAT(actions, ElementsAre("start", "start", "end", "start"));
    // Index 2 is the "end" entry, as the ElementsAre above has just proved. Were the order of the
    // reports to change, this index and the one below would have to move with it.
    EXPECT_EQ(Value(Sent("devtodev", "rank")[2], "player_rank"), AnalyticsValue(std::int64_t{1}));
    // The shipped version is dotted digits of at most three parts.
    const AnalyticsValue version = Value(Sent("devtodev", "rank")[2], "first_launch_version");
    // The version travels as an integer, and std::get throws if it comes as any other type. A
    // lower bound is enough here and does not tie the test to one version.
    EXPECT_GE(std::get<std::int64_t>(version), 1000000);
    std::vector<AnalyticsValue> levels;
    for (const auto& level : Sent("devtodev", "level_up")) levels.push_back(Value(level, "level"));
    EXPECT_THAT(levels, ElementsAre(AnalyticsValue(std::int64_t{1}), AnalyticsValue(std::int64_t{1}),
                                    AnalyticsValue(std::int64_t{2})));
    EXPECT_EQ(Count("appsflyer", "Level_02"), 1u);
}

// The revenue is added up over runs. The first ad brings 0.12, which passes the 0.1 step; after
// the restart 0.05 makes 0.17, short of 0.20. The second run must therefore report the impression
// alone, which needs both the sum and the steps already passed to survive in the save.
TEST_F(AnalyticsGameTest, AnImpressionReachesTheFirstRevenueStepsOnceAcrossRestarts) {
    LaunchToReady();
    Impression(0.12);
    ASSERT_EQ(Count("firebase", "ad_impression"), 1u);
    // Doubles are compared exactly here, so the event has to carry the very number that was handed
    // to Impression, with no rounding or conversion on the way.
    EXPECT_EQ(Value(Sent("firebase", "ad_impression")[0], "value"), AnalyticsValue(0.12));
    EXPECT_EQ(Value(Sent("firebase", "ad_impression")[0], "ad_platform"), AnalyticsValue(std::string("appLovinMAX")));
    EXPECT_EQ(Count("firebase", "ad_revenue_over_0_1"), 1u);
    EXPECT_EQ(Count("facebook", "ad_revenue_0_10_usd"), 1u);
    EXPECT_EQ(Count("appsflyer", "ad_revenue"), 1u);
    EXPECT_EQ(Count("appsflyer", "ad_revenue_over_0_1"), 0u) << "the attribution steps are off by default";

    game->Quit();
    LaunchToReady();
    Impression(0.05);
    EXPECT_EQ(Count("firebase", "ad_impression"), 1u);
    EXPECT_EQ(Count("firebase", "ad_revenue_over_0_1"), 0u);
    EXPECT_EQ(Count("facebook", "ad_revenue_0_10_usd"), 0u);
    EXPECT_EQ(Count("facebook", "ad_revenue_0_20_usd"), 0u) << "0.17 in all";
}

TEST_F(AnalyticsGameTest, TheCheatConsoleMarksATesterAndWindowsAreReportedAsTheyOpen) {
    LaunchToReady();
    // Three events go out, but just the two that register the cheats count as an assignment, which
    // gives the 2 expected below.
    EventsManager::SendEvent(ConsoleRegisterCheatsGameEvent{.Register = true});
    EventsManager::SendEvent(ConsoleRegisterCheatsGameEvent{.Register = false});
    EventsManager::SendEvent(ConsoleRegisterCheatsGameEvent{.Register = true});
    EXPECT_EQ(Count("firebase", "tester_status_assign_event"), 2u);
    // The tester is named by the account the cloud save logged in to, once per device.
    const std::string account = Systems::Get<DataPointSystem>()->GetUserId();
    // Without a login the identifier would be this placeholder, and comparing the event with it
    // would prove nothing about the account.
    ASSERT_NE(account, "unassigned");
    ASSERT_EQ(Count("devtodev", "qa_identifier"), 1u);
    EXPECT_EQ(Value(Sent("devtodev", "qa_identifier")[0], "CrossPlatformUserId"), AnalyticsValue(account));
    EXPECT_EQ(Analytics::AnalyticsSystem::GetUserFlag(), Analytics::AnalyticsSystem::UserFlag::Tester);

    std::vector<AnalyticsValue> windows;
    for (const auto& entry : Sent("firebase", "window_enter_event")) windows.push_back(Value(entry, "window_name"));
    // The top HUD is left out by its name; the game's own bottom HUD is a window of another class.
    EXPECT_THAT(windows, testing::Contains(AnalyticsValue(std::string("LurvanBottomHud"))));
    EXPECT_THAT(windows, testing::Not(testing::Contains(AnalyticsValue(std::string("TopHudView")))));

    game->Quit();
    LaunchToReady();
    EventsManager::SendEvent(ConsoleRegisterCheatsGameEvent{.Register = true});
    EXPECT_EQ(Count("devtodev", "qa_identifier"), 0u) << "already named on this device";
    EXPECT_EQ(Count("firebase", "tester_status_assign_event"), 1u);
}

// Three launches that end in a Quit and a fourth that finishes the rank make four sessions. The
// funnel event puts the 4 into its range "3-5", while the rank-up event gives the plain number.
TEST_F(AnalyticsGameTest, EveryStartWithinARankCountsAsOneOfItsSessions) {
    for (int launch = 0; launch < 3; ++launch) {
        LaunchToReady();
        game->Quit();
    }
    LaunchToReady();
    game->Run("cheat IncreasePrestige true");
    game->Wait(1);
    ASSERT_EQ(Count("firebase", "rank_completed"), 1u);
    EXPECT_EQ(Value(Sent("firebase", "rank_completed")[0], "sessions_rank"), AnalyticsValue(std::string("3-5")));
    EXPECT_EQ(Value(Sent("firebase", "player_rank_up_event")[0], "sessions_to_complete"),
              AnalyticsValue(std::int64_t{4}));
}

// The first rank-up happens with analytics on, the second with it removed, and both within one
// run. The second has to reach attribution as Level_03 and leave the other two outlets' lists as
// long as they were.
TEST_F(AnalyticsGameTest, RemovedAnalyticsSilencesTheGroupsButNotAttributionNorTheRevenueRules) {
    LaunchToReady();
    game->Run("cheat IncreasePrestige true");
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::RemoveAnalytics, PrefsTypeEnum::Analytics, 1);
    // The journal still holds what this run sent before the removal, so silence shows as an
    // unchanged size and not as an empty list.
    const std::size_t firebaseBefore = Sent("firebase").size();
    const std::size_t devToDevBefore = Sent("devtodev").size();
    game->Run("cheat IncreasePrestige true");
    game->Wait(1);
    EXPECT_EQ(Sent("firebase").size(), firebaseBefore);
    EXPECT_EQ(Sent("devtodev").size(), devToDevBefore);
    EXPECT_EQ(Count("appsflyer", "Level_03"), 1u);

    // The revenue rules are the SDK's, which the player's choice does not reach: an ad's revenue still adds up and
    // reports its first steps.
    Impression(0.12);
    std::vector<std::string> firebase = Names("firebase");
    // The names stand in the order they were recorded, so cutting off the first firebaseBefore of
    // them leaves what came after the removal. The exact match below then also catches a group
    // event that slipped through.
    firebase.erase(firebase.begin(), firebase.begin() + static_cast<std::ptrdiff_t>(firebaseBefore));
    EXPECT_THAT(firebase, testing::UnorderedElementsAre("ad_impression", "ad_revenue_over_0_1"));
    EXPECT_EQ(Sent("devtodev").size(), devToDevBefore);
    EXPECT_EQ(Count("facebook", "ad_revenue_0_10_usd"), 1u);
    EXPECT_EQ(Count("appsflyer", "ad_revenue"), 1u);
}

TEST_F(AnalyticsGameTest, GarbageUnderTheSaveKeyResetsOnlyThatPart) {
    LaunchToReady();
    game->Quit();
    LaunchToReady();
    // One part broken, the rest as saved, and the game killed before it saves again.
    nlohmann::json saved = StoredAnalytics();
    ASSERT_TRUE(saved.contains("SessionEventsGroup"));
    // A part is itself a string with JSON inside. This one breaks off within an array, but dump
    // escapes it as ordinary text, so the outer document stays valid and just this part fails to
    // parse.
    saved["SessionEventsGroup"] = "{\"sessionStart\": [1, 2";
    StoreAnalytics(saved.dump());
    // Destroying the game without Quit is the kill: a Quit would save the analytics again and put
    // good text over the broken part.
    game.reset();

    LaunchToReady();
    EXPECT_EQ(State()["state"], "READY");
    ASSERT_EQ(Count("devtodev", "session_start"), 1u);
    // The text was the first run's: the second run was killed before it saved.
    EXPECT_EQ(Value(Sent("devtodev", "session_start")[0], "total_sessions_in_game"), AnalyticsValue(std::int64_t{2}));
    EXPECT_EQ(Count("devtodev", "session_end"), 0u) << "the session record started afresh";
    EXPECT_EQ(Count("devtodev", "first_launch"), 0u) << "the other parts kept their state";
    game->Quit();
    LaunchToReady();
    // The stored text is now the one written by the run that met the broken part, so an object
    // here shows that the part was saved in good form again. Its session record also lets this run
    // report a session_end.
    EXPECT_TRUE(nlohmann::json::parse(std::string(StoredAnalytics()["SessionEventsGroup"])).is_object());
    EXPECT_EQ(Count("devtodev", "session_end"), 1u);

    // The whole text unreadable: every part starts afresh, and the game still plays.
    StoreAnalytics("not analytics at all");
    game.reset();
    LaunchToReady();
    EXPECT_EQ(State()["state"], "READY");
    // The mark that the first launch was reported went with the rest of the text, so the event
    // comes once more. With one part broken, above, it stayed away.
    EXPECT_EQ(Count("devtodev", "first_launch"), 1u);
    game->Quit();
    LaunchToReady();
    EXPECT_TRUE(StoredAnalytics().is_object());
}

TEST_F(AnalyticsGameTest, APurchasesTokenReachesTheOutletButNeverTheLog) {
    LaunchToReady();
    const auto inApps = StoreItemSettings::Main().InApps();
    ASSERT_FALSE(inApps.empty());
    const std::string token = "store-token-8f1c2e7d";
    // As on a tester's device, where every category is written.
    BridgeLog::EnableAllLogs();
    std::vector<std::string> lines;
    // The lines are declared before the subscription, so they outlive it and the listener cannot
    // write to a destroyed vector. Each view is copied into a string of its own, since the view
    // need not outlast the call.
    const Subscription listener = EngineLog::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EventsManager::SendEvent(
        InAppPurchaseSuccessGameEvent{.InApp = inApps.front(), .UsdPrice = "4.99", .PurchaseToken = token});
    ASSERT_EQ(Count("devtodev", "real_currency_payment"), 1u);
    EXPECT_EQ(Value(Sent("devtodev", "real_currency_payment")[0], "order_id"), AnalyticsValue(token));
    // The payment's own line has to be among those heard. Without this check the loop below would
    // also pass if nothing had been logged at all.
    EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("DevToDev RealPayment")));
    for (const std::string& line : lines) EXPECT_THAT(line, testing::Not(testing::HasSubstr(token)));
}

TEST_F(AnalyticsGameTest, TheVendorsKeysComeFromTheContentAloneAndAreNeverWritten) {
    const AnalyticsSettings shipped;
    for (const auto* config : {&shipped.DevToDevAndroidConfig, &shipped.DevToDevIOSConfig}) {
        EXPECT_EQ(config->AppKey(), "");
        EXPECT_EQ(config->SecretKey(), "");
    }

    const std::string appKey = "5f0c3a9e-7d21-4b8e-a6f4-91c2d83e0b17", secretKey = "Qz7rT2mW9xK4vN8pL3sD6fH1jB5cG0aE";
    const std::filesystem::path content = options.profile.string() + "-content";
    std::filesystem::create_directories(content / "settings");
    std::filesystem::create_directories(content / "Config");
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // the disk before the launch.
    std::ofstream(content / "settings/AnalyticsSettings.json")
        << nlohmann::json{{"DevToDevAndroidConfig", {{"appKey", appKey}, {"secretKey", secretKey}}}}.dump();
    // Everything the game says, in every category, as a tester's device writes it.
    std::ofstream(content / "Config/CustomLogConfiguration.json") << R"({"SelectedLogMessages": 2147483647})";
    options.extraContent.push_back(content);
    options.printedLogLevel = LogLevel::Info;
    // The capture begins before the launch and is read after Quit, so lines written while starting
    // and stopping are searched too.
    testing::internal::CaptureStderr();
    LaunchToReady();
    game->Wait(2);
    std::vector<std::string> recorded;
    for (const auto& entry : Engine::Get<AnalyticsJournal>().RecordedThisRun())
        recorded.push_back(AnalyticsJournal::ToText(entry));
    game->Quit();
    const std::string log = testing::internal::GetCapturedStderr();
    // The folder goes before the checks, because a failing ASSERT leaves the test at once and
    // would leave the folder behind.
    std::filesystem::remove_all(content);

    const auto written = [&log](std::string_view text) { return log.find(text) != std::string::npos; };
    // This line proves that the capture works and that the analytics' lines are being written; the
    // absence of the keys means something only then.
    ASSERT_TRUE(written("DevToDev StartSession")) << "the analytics' own lines are written";
    EXPECT_FALSE(written("without an application key")) << "the content's key reached the vendor's client";
    ASSERT_FALSE(recorded.empty());
    for (const std::string& key : {appKey, secretKey}) {
        EXPECT_FALSE(written(key)) << key << " is in the log";
        for (const std::string& entry : recorded) EXPECT_THAT(entry, testing::Not(testing::HasSubstr(key)));
    }
}

}  // namespace
