/*
 * Checks two calculations on their own, the score of a high-value user and the reading of a store
 * price, and then drives the running game to see what its features report to each outlet. The game
 * tests launch with consent given, cause something by console lines, taps or directly sent events,
 * wait until it is handled, and compare the journal through Sent, Count and Value. A Quit and a
 * new launch tell saved state from the state of one run: the journal is read afresh, while counts
 * and records should go on. Some tests read the log or the saved text instead, where the journal
 * does not show the result.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "ads/IVideoAd.h"
#include "analytics/AnalyticsFixture.h"
#include "analytics/AnalyticsSystem.h"
#include "analytics/HighValueUser.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/groups/StoreEventsGroups.h"
#include "backend/notifications/ALocalNotificationsSystem.h"
#include "backend/time/TimeSystem.h"
#include "config/DebugSettings.h"
#include "config/RemoteConfigDto.h"
#include "config/abtest/AbTestEntry.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/ManagerConfig.h"
#include "economy/managers/ManagerUpgradeCommand.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/Log.h"
#include "events/company/TimedEventCompanySettings.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "flow/GameFlowEvents.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "platform/analytics/AppsFlyerPlugin.h"
#include "platform/notifications/LocalNotifications.h"
#include "rewards/airdrop/AirdropDroneBase.h"
#include "rewards/airdrop/AirdropSystem.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/fees/IRewardFee.h"
#include "rewards/objectives/Objective.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "save/SaveSystem.h"
#include "sdk/ads/AdResults.h"
#include "sdk/ads/AdUnitControllers.h"
#include "sdk/ads/IAdvertisementsService.h"
#include "sdk/attribution/AttributionService.h"
#include "sdk/firebase/FirebaseMessaging.h"
#include "store/StoreEvents.h"
#include "store/deals/CustomStoreItem.h"
#include "store/deals/StoreItemsPicker.h"
#include "support/SystemsFixture.h"
#include "tools/cheats/Cheats.h"
#include "windows/season/SeasonPassWindowMediator.h"
#include "windows/store/StoreCommands.h"

namespace {

using Analytics::MarrokHighValueUser;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Expected values need the exact type, since a number never equals its digits as text. Number
// takes a 64-bit integer so that a plain int or a cast enum value widens to the type the events
// hold.
AnalyticsValue Text(std::string text) { return AnalyticsValue(std::move(text)); }
AnalyticsValue Number(std::int64_t number) { return AnalyticsValue(number); }

// The device's clock in another zone for one test: the game's own clock is the service's, in universal time.
class LocalZone {
public:
    // In this notation the number is what has to be added to local time to reach universal time,
    // so "LNT+10" is ten hours behind it and "LNT-10" ten hours ahead.
    explicit LocalZone(const char* zone) {
        // The old value is copied before setenv runs, because the pointer from getenv may not stay
        // valid once the variable changes.
        if (const char* held = std::getenv("TZ")) _held = held;
        setenv("TZ", zone, 1);
        tzset();
    }
    // Puts the zone back even when an ASSERT leaves the test early. TZ belongs to the whole
    // process, so later tests would otherwise run in this zone. The tzset makes the C library read
    // the variable again.
    ~LocalZone() {
        if (_held)
            setenv("TZ", _held->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, so that the destructor removes the variable again and does
    // not set it to an empty text, which is a different state.
    std::optional<std::string> _held;
};

TEST(HighValueUserModelTest, ScoresTheCountsAndAnnouncesWholeStepsOnly) {
    EXPECT_FLOAT_EQ(MarrokHighValueUser::Score({}), -1.2804533f);
    EXPECT_FLOAT_EQ(MarrokHighValueUser::Score({.P = 27}), 9.817604f);
    // Announcements go in whole steps of 1.1, and only when the prediction reaches a higher step
    // than the stored value. 9.817604 / 1.1 is about 8.9, so 8 steps give 8.8. From 1.05 to 1.2
    // the first step is passed, which gives 1.1. Both 1.2 and 2.19 lie in the first step, so
    // nothing is announced, while 2.21 has passed the second and gives 2.2.
    const struct {
        float stored, predicted;
        std::optional<std::string> announced;
    } steps[] = {
        {0, 9.817604f, "8.8"},
        {1.05f, 1.2f, "1.1"},
        {1.2f, 2.19f, std::nullopt},
        {2.19f, 2.21f, "2.2"},
        // 3.3 / 1.1 falls just short of 3 in single precision.
        {2.21f, 3.3f, std::nullopt},
        {0, 12.1f, "12.1"},
    };
    EXPECT_EQ(Analytics::HighValueUserEvent(11).CurrentValue, "11");
    for (const auto& step : steps) {
        const std::optional<float> value = MarrokHighValueUser::AnnouncedStep(step.stored, step.predicted);
        // The comparison is made on the text the event would carry, which avoids rounding trouble
        // with floats such as 8.8. No step stays an empty optional, so it cannot be mistaken for
        // an announced zero.
        const std::optional<std::string> text =
            value ? std::optional(Analytics::HighValueUserEvent(*value).CurrentValue) : std::nullopt;
        EXPECT_EQ(text, step.announced) << step.stored << " to " << step.predicted;
    }
}

// A sign, spaces around the number and an exponent are accepted, so "1e1" is 10. A text that is
// not a plain number as a whole gives 0: "1,234.50" is not read as 1 up to its comma, and neither
// hexadecimal nor infinity passes.
TEST(StorePriceTest, OnlyAPlainNumberIsAPrice) {
    const std::pair<const char*, float> prices[] = {
        {"4.99", 4.99f}, {" +4.99 ", 4.99f}, {"1e1", 10}, {"1,234.50", 0},
        {"", 0},         {"free", 0},        {"0x10", 0}, {"inf", 0},
    };
    for (const auto& [text, price] : prices) EXPECT_FLOAT_EQ(Analytics::ParseUsdPrice(text), price) << text;
}

TEST_F(AnalyticsGameTest, TheFirstDayPredictionIsTimedByTheGamesClockAndReachesAttributionInSteps) {
    // A device whose clock is ten hours behind the game's: the first day has begun all the same.
    const LocalZone behind("LNT+10");
    LaunchToReady();
    EXPECT_TRUE(Systems::Get<Analytics::AHighValueUserAnalyzer>()->InTimeWindow());
    // Purchases reported to DevToDev are what the prediction counts. 27 of them score 9.817604, as
    // in the model test above. Attribution gets this rounded down to a whole step, 8.8, while the
    // analyzer keeps the unrounded score.
    for (int bought = 0; bought < 27; ++bought)
        Analytics::AnalyticsSystem::LogEvent(Analytics::AnalyticsType::DevToDev, "purchase_item");
    ASSERT_EQ(Count("appsflyer", "PossibleHighRevenueUser"), 1u);
    EXPECT_EQ(Value(Sent("appsflyer", "PossibleHighRevenueUser")[0], "af_value"), Text("8.8"));
    EXPECT_FLOAT_EQ(Systems::Get<Analytics::AHighValueUserAnalyzer>()->HighValueUserPrediction(), 9.817604f);

    // The counts and the prediction are the account's: a relaunch goes on from them, and the day ends on time.
    game->Quit();
    // 25 hours are one more than the first day, so the window has closed by the game's clock, and
    // the 27 counted purchases in the status can have come only from the save.
    LaunchToReady(25 * 3600);
    EXPECT_FALSE(Systems::Get<Analytics::AHighValueUserAnalyzer>()->InTimeWindow());
    EXPECT_THAT(Systems::Get<Analytics::AHighValueUserAnalyzer>()->Status(), testing::HasSubstr("purchase_item:27;"));
    game->Run("cheat ToggleHVUInfiniteTimeWindow true");
    EXPECT_TRUE(Systems::Get<Analytics::AHighValueUserAnalyzer>()->InTimeWindow());
}

TEST_F(AnalyticsGameTest, UserPropertiesGoByTheirMemberNamesAndKeepTheOtherKindOfClub) {
    LaunchToReady();
    // The cast to a reference throws if another implementation is running, which ends the test at
    // once. The local one keeps the properties it was given, so they can be read back.
    const auto& local =
        dynamic_cast<Helvanta::Firebase::LocalFirebase&>(Helvanta::Firebase::FirebaseWrapper::Firebase());
    // A property that was never set comes back as "(none)", so the checks can tell it from one set
    // to another text, and the lookup does not throw.
    const auto property = [&local](const std::string& name) {
        const auto found = local.UserProperties().find(name);
        return found == local.UserProperties().end() ? std::string("(none)") : found->second;
    };
    EXPECT_EQ(property("SessionNumber"), "1");
    EXPECT_EQ(property("session_number"), "(none)");
    EXPECT_EQ(property("InstallDate").size(), 6u);
    // A V2 group refreshes them before it reports.
    game->Run("cheat CompleteAllCurrentObjectives false");
    game->Wait(1);
    EXPECT_EQ(property("MainCompanyLevel"), "1");
    EXPECT_EQ(property("EventCompanyLevel"), "0");
    // Read while the main club is still up, because after the move to the event this is the value
    // the property has to go on showing.
    const std::string mainCash = property("MainSoftCurrency");
    EXPECT_NE(mainCash, "(none)");

    // The index counts from zero and the required rank from one, hence the minus one. The rank is
    // set before the move below, so that the event is open to this player.
    Cheats::Company().SetPrestigeLevelIndex(GameSettings::GetSetting<TimedEventCompanySettings>()->RequiredRank() - 1);
    for (const char* line : {"away 259200", "cheat CurrentEventCompany", "until ready", "wait 1"}) game->Run(line);
    ASSERT_TRUE(Cheats::Company().IsEvent());
    // Asks for the refresh directly, so the checks below do not depend on some group having
    // reported since the event's club came up.
    Analytics::AnalyticsSystem::RefreshUserProperties({});
    EXPECT_EQ(property("EventChips"), "0");
    EXPECT_EQ(property("MainSoftCurrency"), mainCash) << "the main club's cash as last seen there";
    EXPECT_NE(property("EventCompanyLevel"), "0");
    ASSERT_EQ(Count("devtodev", "event_start"), 1u);
    EXPECT_EQ(Value(Sent("devtodev", "event_start")[0], "event_entry_number_current_event"), Number(1));
}

// A restart on the cloud's save tears the club down, and a window that opens over the loading screen (the conflict's,
// where the other phone saved meanwhile) reports itself before the next club is up: no error, and the properties keep
// what they last said until there is a club to describe again.
TEST_F(AnalyticsGameTest, UserPropertiesRefreshedWhileARestartLoadsTheClubAgainLogNoError) {
    LaunchToReady();
    const auto& local =
        dynamic_cast<Helvanta::Firebase::LocalFirebase&>(Helvanta::Firebase::FirebaseWrapper::Firebase());
    Analytics::AnalyticsSystem::RefreshUserProperties({});
    ASSERT_EQ(local.UserProperties().at("MainCompanyLevel"), "1");
    // The errors are compared with this starting count and not with zero, so whatever the launch
    // itself logged does not matter.
    const int errors = EngineLog::ErrorCount();
    Systems::Get<GameFlowSystem>()->Preload();
    // The test rests on there being no club at this moment. If Preload kept the old one, the
    // refresh below would succeed for the wrong reason.
    ASSERT_FALSE(Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany());
    // Stands for the report of a window that opens during the loading, with the window's name
    // passed as such a report would pass it.
    Analytics::AnalyticsSystem::RefreshUserProperties({{"window_name", std::string("SaveConflictWindow")}});
    EXPECT_EQ(EngineLog::ErrorCount(), errors);
    EXPECT_EQ(local.UserProperties().at("MainCompanyLevel"), "1");
    game->Run("until ready");
    Analytics::AnalyticsSystem::RefreshUserProperties({});
    EXPECT_EQ(local.UserProperties().at("MainCompanyLevel"), "1");
    EXPECT_EQ(EngineLog::ErrorCount(), errors);
}

// One drone is followed from its appearance through the tap to the closed window, and both outlets
// have to tell the same story. Each wait gives the window or the drone time to arrive before the
// next tap looks for it.
TEST_F(AnalyticsGameTest, ADroneCaughtAndItsVideoDeclinedIsReportedStepByStep) {
    LaunchToReady();
    CloseOffers();
    // No drone has flown in this run: the tap is counted, and has nothing to describe.
    EventsManager::SendEvent(DroneTapSuccessGameEvent{});
    EXPECT_EQ(Count("devtodev", "drone"), 0u);
    // Every drone brings research for a video.
    AssemblyCompanySettings::Of("MainComp")
        .Airdrop->LoadRemoteConfig(RemoteConfigDto::Parse(
            R"({"adDrops": {"cashProductionForFree": [100], "cashProductionForFreeChance": 0.0001,
            "researchPointsForFree": [40], "researchPointForFreeChance": 0.0001,
            "researchPointsForAd": [100], "researchPointForAdChance": 1}})"));
    const Ref<AirdropSystem> drones = Systems::Get<AirdropSystem>();
    drones->SetAirdropMayLaunch(true);
    drones->CheatLaunchAirdrop();
    ASSERT_TRUE(drones->IsFlying());
    game->Wait(2);
    ASSERT_EQ(Count("firebase", "drone_appear_event"), 1u);
    const auto appeared = Sent("firebase", "drone_appear_event")[0];
    EXPECT_EQ(Value(appeared, "total_drones_appeared"), Number(1));
    // This drone has not been tapped yet. The 1 is the early tap sent before any drone flew, which
    // was counted though it was not reported.
    EXPECT_EQ(Value(appeared, "total_drones_clicked"), Number(1));
    EXPECT_EQ(Value(appeared, "reward_type"), Text("ResearchPoints"));
    EXPECT_EQ(Value(appeared, "ad_type"), Text("Video"));

    LetVideos(false);
    game->Tap("Drone");
    game->Wait(2);
    ASSERT_EQ(Count("firebase", "ad_watch_event"), 1u) << State()["windows"].dump();
    EXPECT_EQ(Value(Sent("firebase", "ad_watch_event")[0], "action"), Text("Offered"));
    EXPECT_EQ(Value(Sent("devtodev", "ad_watched").at(0), "reward"), Text("Airdrop"));
    // Closing the window without watching is what counts as declining the video. It also completes
    // the drone's click event, which is why accepted_video is known and false below.
    game->Tap("ClaimAirdropRewardWindow/Frame/Panel/Close");
    game->Wait(2);
    std::vector<AnalyticsValue> actions;
    for (const auto& event : Sent("devtodev", "drone")) actions.push_back(Value(event, "action"));
    EXPECT_THAT(actions, ElementsAre(Text("Appeared"), Text("Clicked"), Text("Declined_video")));
    actions.clear();
    for (const auto& event : Sent("firebase", "ad_watch_event")) actions.push_back(Value(event, "action"));
    EXPECT_THAT(actions, ElementsAre(Text("Offered"), Text("Declined")));
    ASSERT_EQ(Count("firebase", "drone_click_event"), 1u);
    EXPECT_EQ(Value(Sent("firebase", "drone_click_event")[0], "accepted_video"), AnalyticsValue(false));
    // The identifier ties the click to the drone that appeared, so a report about some other drone
    // would not pass.
    EXPECT_EQ(Value(Sent("firebase", "drone_click_event")[0], "drone_id"), Value(appeared, "drone_id"));
}

TEST_F(AnalyticsGameTest, AQuickSecondFinishIsADuplicateOnTheGamesOwnClock) {
    // A device ten hours ahead of the game's clock, which the first finish must not be measured against.
    const LocalZone ahead("LNT-10");
    LaunchToReady();
    game->Wait(11);
    // The wait inside puts about four seconds of game time between the two finishes, which is
    // close enough for the second to count as a duplicate of the first.
    const auto finish = [this] {
        EventsManager::SendEvent(
            VideoWatchedWithSuccessGameEvent(IVideoAd::Video, AdRewardType::None, VideoPlacement::Video_Boost_Tier1));
        game->Wait(4);
    };
    finish();
    finish();
    std::vector<AnalyticsValue> actions;
    for (const auto& event : Sent("firebase", "ad_watch_event")) actions.push_back(Value(event, "action"));
    EXPECT_THAT(actions, ElementsAre(Text("Finished"), Text("duplicated_finished")));
    // The duplicate is still reported as an action in both outlets, but just the first finish
    // counts as a successful watch, and the second one's reward is sent as "-".
    EXPECT_EQ(Count("firebase", "ad_watched_successful_event"), 1u);
    ASSERT_EQ(Count("devtodev", "ad_watched"), 2u);
    EXPECT_EQ(Value(Sent("devtodev", "ad_watched")[1], "action"), Text("duplicated_finished"));
    EXPECT_EQ(Value(Sent("devtodev", "ad_watched")[1], "reward"), Text("-"));
}

// The game's time jumps when a start on the device's clock takes the service's: no time passed, and a finish soon
// after the last is still a duplicate.
TEST_F(AnalyticsGameTest, AClockSetRightBetweenTwoFinishesLeavesTheirGapAsItWas) {
    LaunchToReady();
    game->Wait(11);
    DebugSettings& debug = *GameSettings::GetSetting<DebugSettings>();
    debug.SetUseDeviceTime(true);
    const auto finish = [this] {
        EventsManager::SendEvent(
            VideoWatchedWithSuccessGameEvent(IVideoAd::Video, AdRewardType::None, VideoPlacement::Video_Boost_Tier1));
        game->Wait(4);
    };
    finish();
    debug.SetTimeServerOffsetInSeconds(3600);
    // The offset above moves the game's time on by 3600 seconds, and this event tells the
    // listeners of the same hour. Without it the gap between the finishes would look like an hour
    // and four seconds, and the second would pass as a new watch. The two amounts have to agree.
    EventsManager::SendEvent(ClockSetGameEvent{.Moved = TimeSpan::FromHours(1)});
    finish();
    std::vector<AnalyticsValue> actions;
    for (const auto& event : Sent("firebase", "ad_watch_event")) actions.push_back(Value(event, "action"));
    EXPECT_THAT(actions, ElementsAre(Text("Finished"), Text("duplicated_finished")));
}

// Where the device refuses reminders, they are off whatever the player's own switch says.
TEST_F(AnalyticsGameTest, RemindersCountAsOnOnlyWithTheDevicesPermission) {
    // Stands in for a device that refuses reminders: it shows nothing and says that it cannot be
    // reached.
    struct Unreachable final : LocalNotifications::INotificationCenter {
        void Show(const LocalNotifications::Notification&) override {}
        bool Reachable() override { return false; }
    };
    LaunchToReady();
    ASSERT_EQ(Count("firebase", "login_event"), 1u);
    EXPECT_EQ(Value(Sent("firebase", "login_event")[0], "notifications_on"), AnalyticsValue(true));
    LocalNotifications::SetCenter(std::make_unique<Unreachable>());
    // The system has to ask again after the centre was exchanged, since the launch went by the
    // earlier one. The reload below then brings a second login_event within the same run.
    Systems::Get<ALocalNotificationsSystem>()->RequestAuthorization().Check();
    ReloadAtRank(1);
    ASSERT_EQ(Count("firebase", "login_event"), 2u);
    EXPECT_EQ(Value(Sent("firebase", "login_event")[1], "notifications_on"), AnalyticsValue(false));
    // The player's own switch is still on, so the false above can have come only from the device's
    // refusal.
    EXPECT_EQ(Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::NotificationsEnabled, 1), 1);
}

TEST_F(AnalyticsGameTest, EveryBannerClickIsReportedWithTheTypeOfTheProviderShowingIt) {
    // Comes before the launch, as the clicks are recognised by a line in the log and not by an
    // event in the journal.
    LogEverything();
    LaunchToReady();
    const auto ads = Core::GetService<Helvanta::Advertisements::IAdvertisementsService>();
    ASSERT_TRUE(ads);
    const Ref<Helvanta::Advertisements::BannerController> banner = ads->GetBannerController();
    ASSERT_TRUE(banner);
    std::vector<std::string> reported;
    // The text searched for has to match the service's log line, up to the arrow. If that line is
    // reworded, the count stays at zero and the test fails though clicks are still reported.
    const Subscription listener = EngineLog::Listen([&](LogLevel, std::string_view line) {
        if (line.find("BusinessLogicService :: BannerClicked :: Current Provider Type => ") != std::string_view::npos)
            reported.emplace_back(line);
    });
    banner->Clicked();
    banner->Clicked();
    ASSERT_EQ(reported.size(), 2u) << "a banner stays clickable for long: each click counts";
    // With no provider showing a banner the line ends in "None", so the check holds whether or not
    // one is there.
    const auto& provider = banner->CurrentProvider();
    EXPECT_THAT(reported[0], testing::EndsWith(provider ? provider->ClassName() : std::string("None")));
}

// A show is followed from its start to its end: a second click of the same show, even at once, and a click after it
// ended are not reported again.
TEST_F(AnalyticsGameTest, ARewardedShowReportsOneClickAtMostAndNoneOnceItEnded) {
    LogEverything();
    LaunchToReady();
    const auto ads = Core::GetService<Helvanta::Advertisements::IAdvertisementsService>();
    ASSERT_TRUE(ads);
    const Ref<Helvanta::Advertisements::AdUnitController> rewarded = ads->GetRewardedController();
    ASSERT_TRUE(rewarded);
    int reported = 0;
    // The click is recognised by its log line, so everything has to be logged from the launch on.
    // The counter is declared before the subscription and therefore outlives the listener that
    // writes to it.
    const Subscription listener = EngineLog::Listen([&](LogLevel, std::string_view line) {
        if (line.find("BusinessLogicService :: RewardedClicked :: Current Provider Type => ") != std::string_view::npos)
            ++reported;
    });
    rewarded->WillShow();
    rewarded->Clicked();
    rewarded->Clicked();
    EXPECT_EQ(reported, 1);
    rewarded->Finished(std::make_shared<Helvanta::Advertisements::RewardedAdResult>("default"));
    rewarded->Clicked();
    EXPECT_EQ(reported, 1) << "the show had ended";
    rewarded->WillShow();
    rewarded->Clicked();
    EXPECT_EQ(reported, 2) << "a new show is followed anew";
}

// A desktop has no push service; a token that comes later reaches the attribution provider for its uninstall count.
TEST_F(AnalyticsGameTest, APushTokenThatComesAfterTheAttributionStartedIsHandedOnForUninstalls) {
    LaunchToReady();
    const auto attribution = Core::GetService<Helvanta::Attribution::IAttributionService>();
    // The provider has to be running already, because the case tested is the token that arrives
    // after the start. A token known earlier could take another way.
    ASSERT_TRUE(attribution && attribution->IsAttributionProviderStarted());
    const auto messaging = Core::GetService<Helvanta::Firebase::AndroidFirebaseMessagingService>();
    ASSERT_TRUE(messaging);
    EXPECT_EQ(Engine::Get<AppsFlyerPlugin>().UninstallToken(), "");
    // Calls the service as the platform would when it delivers a token, which does not happen here
    // by itself.
    messaging->OnToken("push-token-1");
    EXPECT_EQ(Engine::Get<AppsFlyerPlugin>().UninstallToken(), "push-token-1");
}

// First an objective is carried over a restart and finished, which makes two sessions for each.
// Then the same kind of record is read from the save after time in two clubs, since the online
// time is checked there and not in an event.
TEST_F(AnalyticsGameTest, AnObjectiveIsFollowedFromStartToEndAndTimeInAnEventIsNotCountedTwice) {
    LaunchToReady();
    EXPECT_GT(Count("devtodev", "mission"), 0u);
    EXPECT_GT(Count("firebase", "rank_objective_start_event"), 0u);
    game->Quit();
    LaunchToReady();
    game->Wait(60);
    game->Run("cheat CompleteAllCurrentObjectives false");
    game->Wait(1);
    EXPECT_GT(Count("firebase", "rank_objective_end_event"), 0u);
    std::vector<AnalyticsValue> sessions;
    for (const auto& event : Sent("devtodev", "mission"))
        if (Value(event, "action") == Text("end")) sessions.push_back(Value(event, "num_of_sessions_to_complete"));
    // Each is also true of an empty list, so the list must first be shown to hold something.
    EXPECT_THAT(sessions, Not(testing::IsEmpty()));
    EXPECT_THAT(sessions, testing::Each(Number(2)));

    // A minute in the main club, then ten in an event, saved there: only the minute counts, once.
    Cheats::Company().SetPrestigeLevelIndex(GameSettings::GetSetting<TimedEventCompanySettings>()->RequiredRank() - 1);
    game->Quit();
    LaunchToReady(259200);
    game->Wait(60);
    // The event's button lies under what the launch shows: the offers and the event's announcement.
    for (int tries = 0; tries < 5 && State()["windows"].size() > 2; ++tries) {
        game->Key(KeyCode::Escape);
        game->Wait(0.6);
    }
    for (const char* line : {"cheat CurrentEventCompany", "until ready", "wait 600"}) game->Run(line);
    ASSERT_TRUE(Cheats::Company().IsEvent());
    game->Quit();
    LaunchToReady();
    const auto all = StoredAnalytics();
    // Every group's part is a string with JSON of its own inside the saved JSON, so it has to be
    // parsed a second time.
    const auto records = nlohmann::json::parse(std::string(all.at("MissionsEventsGroup")));
    ASSERT_FALSE(records.empty());
    for (const auto& [id, record] : records.items()) {
        SCOPED_TRACE(id);
        // The bound lies between the two possible results: the minute in the main club stays far
        // below 300 seconds, while the 600 seconds in the event, if counted, would go far above
        // it.
        EXPECT_LT(record["onlineTime"].get<double>(), 300);
    }
    // The rank objectives' timing for the SDK's analytics counts the ten minutes in the event as well.
    const auto ranks = nlohmann::json::parse(std::string(all.at("RankObjectiveEventsGroupV2"))).at("currentObjectives");
    ASSERT_FALSE(ranks.empty());
    // Here the event's 600 seconds must be included. The bound is a little lower, so that a small
    // difference in the timing does not fail the test.
    for (const auto& [id, item] : ranks.items()) EXPECT_GT(item["OnlineTime"].get<double>(), 599) << id;
}

// The balance is set to 30 and the item costs 30, so the purchase needs no more than there is. The
// same spending is then read twice: DevToDev names the currency as text and gives an amount, while
// Firebase has a spend event of its own.
TEST_F(AnalyticsGameTest, SpendingGoldInTheStoreIsReportedToEachOutletInItsWords) {
    LaunchToReady();
    GameSettings::GetSetting<PlayerInventory>()->HardCurrency.SetValue(30);
    GoToStoreSection(StoreSectionType::ResearchCurrency).Execute();
    game->Wait(0.6);
    EXPECT_EQ(Count("devtodev", "open_shop"), 1u);
    // The first tap picks the item and the second buys it in the panel that opens. The panel needs
    // the wait between them to appear.
    for (const char* name : {"Research1", "DefaultPanel/Purchase"}) {
        game->Tap(name);
        game->Wait(0.6);
    }
    ASSERT_EQ(Count("devtodev", "purchase_item"), 1u);
    const auto bought = Sent("devtodev", "purchase_item")[0];
    EXPECT_EQ(Value(bought, "virtual_currency"), Text("gold"));
    EXPECT_EQ(Value(bought, "virtual_amount"), Number(30));
    ASSERT_EQ(Count("firebase", "virtual_currency_spend_event"), 1u);
    EXPECT_EQ(Value(Sent("firebase", "virtual_currency_spend_event")[0], "currency_spent"), Number(30));
    EXPECT_THAT(Names("firebase"), Contains("reward_get_event"));
}

TEST_F(AnalyticsGameTest, TheSeasonPassReportsItsWindowAndEachNewLevelOnce) {
    LaunchAtSeasonPassRank();
    OpenSeasonPassWindow(SeasonPassWindowPanel::Rewards);
    game->Wait(1);
    game->Run("key Escape");
    game->Wait(1);
    std::vector<AnalyticsValue> actions;
    for (const auto& event : Sent("devtodev", "season_pass")) actions.push_back(Value(event, "action"));
    EXPECT_THAT(actions, Contains(Text("window_open")));
    EXPECT_THAT(actions, Contains(Text("window_close")));
    // The key ends in a space, which is part of its name: without it Value finds no such parameter
    // and adds a failure. The value is the text "False" and not a boolean.
    EXPECT_EQ(Value(Sent("devtodev", "season_pass").at(0), "player_had_premium "), Text("False"));

    // Levels gained earlier in this run may already be in the journal, so the medals are judged by
    // the difference.
    const std::size_t before = Count("firebase", "season_pass_level_up_event");
    game->Run("cheat AddSeasonPassMedals 100000");
    game->Wait(1);
    const std::size_t levels = Count("firebase", "season_pass_level_up_event") - before;
    EXPECT_GT(levels, 0u);
    game->Quit();
    LaunchToReady();
    game->Wait(1);
    // The journal is read afresh after the restart, so a level announced again from the saved
    // progress would show here as a count above zero.
    EXPECT_EQ(Count("firebase", "season_pass_level_up_event"), 0u) << "no level is reported twice";
}

TEST_F(AnalyticsGameTest, TheAbConfigurationIsReportedOnceAndAssignErrorsBeforeTheGroupsAreKept) {
    // The plain Launch is used because the test has to act between Firebase's start and the
    // groups' start. LaunchToReady would run past that moment.
    Launch();
    auto& firebase = Helvanta::Firebase::FirebaseWrapper::Firebase();
    // Waits in steps of 0.03 seconds, at most 600 of them or 18 seconds, so that a Firebase which
    // never comes up ends the loop.
    for (int frames = 0; frames < 600 && !firebase.IsInitialized(); ++frames) game->Run("wait 0.03");
    firebase.SetConsent(true);
    // The A/B tests decide while the game loads, before the analytics' groups listen.
    ASSERT_TRUE(Systems::Find<Analytics::AnalyticsSystem>()) << "the analytics is there from the loading's start";
    // If the groups were listening already, they would hear the error directly and the test would
    // no longer show that early errors are kept for them.
    ASSERT_FALSE(Systems::Find<Analytics::AnalyticsSystem>()->IsInitialized());
    Analytics::AbTestAssignError error;
    error.assign_error_value = std::string(Analytics::AbTestAssignError::FORCED_TESTS);
    error.test_id = AbTest::AbTestType::RewardClaimInterstitial;
    EventsManager::SendEvent(error);
    game->Run("until ready");
    for (const char* outlet : {"firebase", "devtodev"}) {
        ASSERT_EQ(Count(outlet, "ab_test_assign_error"), 1u) << outlet;
        EXPECT_EQ(Value(Sent(outlet, "ab_test_assign_error")[0], "assign_error"), Text("forced_tests")) << outlet;
        // The test is sent as the number of its enum value, so a new entry placed before it in the
        // enum would change what is reported.
        EXPECT_EQ(Value(Sent(outlet, "ab_test_assign_error")[0], "test_id"), Number(7)) << outlet;
    }
    EXPECT_EQ(Count("firebase", "ab_test_assign_event"), 1u);
    game->Quit();
    LaunchToReady();
    // The configuration last reported is remembered in the save, and the event comes again only
    // for a different one.
    EXPECT_EQ(Count("firebase", "ab_test_assign_event"), 0u) << "the same configuration";
}

TEST_F(AnalyticsGameTest, StartUpReportsOfUnfinishedPurchasesAndMaintenanceReachTheGroupsOnceEach) {
    // The game last stopped while it granted a product: the loading finds the mark and reports it, long before the
    // groups listen. The other two come as early from the store and the loading's error text.
    Launch();
    auto& firebase = Helvanta::Firebase::FirebaseWrapper::Firebase();
    for (int frames = 0; frames < 600 && !firebase.IsInitialized(); ++frames) game->Run("wait 0.03");
    firebase.SetConsent(true);
    // The early reports are worth testing only while the groups are not up yet, so the test stops
    // if that moment has passed.
    ASSERT_FALSE(Systems::Find<Analytics::AnalyticsSystem>()->IsInitialized());
    // Writes the mark that a grant in progress leaves behind. No event is sent for this product;
    // the rest of the loading has to find the mark and report it.
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::ClaimingInAppActionInProgress, PrefsTypeEnum::Store,
                                           "gold_pack_1");
    EventsManager::SendEvent(InAppNotFinalizedEvent{.storeId = "gold_pack_2"});
    EventsManager::SendEvent(MaintenanceErrorOccured{"DataPointInitError"});
    game->Run("until ready");

    // Pairs each report's name with its product, so that two reports whose products were swapped
    // would not pass.
    const auto debugs = [](std::string_view outlet) {
        std::vector<std::pair<AnalyticsValue, AnalyticsValue>> named;
        for (const auto& event : Sent(outlet, "app_debug"))
            named.emplace_back(Value(event, "name"), Value(event, "inapp"));
        return named;
    };
    // The order of the held reports is left open. Firebase gets the two about purchases, while
    // DevToDev gets the maintenance error as well, with the error's text in the field that
    // otherwise names the product.
    EXPECT_THAT(debugs("firebase"),
                testing::UnorderedElementsAre(std::pair(Text("LogInAppRewardFail"), Text("gold_pack_1")),
                                              std::pair(Text("InAppNotFinished"), Text("gold_pack_2"))));
    EXPECT_THAT(debugs("devtodev"),
                testing::UnorderedElementsAre(std::pair(Text("LogInAppRewardFail"), Text("gold_pack_1")),
                                              std::pair(Text("InAppNotFinished"), Text("gold_pack_2")),
                                              std::pair(Text("maintenance_error"), Text("DataPointInitError"))));

    // Once the groups listen, what comes is heard as it comes, and no held copy follows it.
    EventsManager::SendEvent(InAppFailEvent{.storeId = "gold_pack_3"});
    game->Wait(1);
    // One more than the two and three found above. A copy that was held and then sent as well
    // would make it two more.
    EXPECT_EQ(Count("firebase", "app_debug"), 3u);
    EXPECT_EQ(Count("devtodev", "app_debug"), 4u);
}

TEST_F(AnalyticsGameTest, TheWheelsReportsCarryItsLifetimeCountsAcrossRestarts) {
    using Wheel = WheelOfFortuneSystem;
    using enum WheelOfFortuneConfig::WheelType;
    LaunchToReady();
    // As the wheel sends them: an ad watched for a spin, a mixed offer with chips bought, and at each spin its
    // count and then its prize.
    const auto spin = [](WheelOfFortuneConfig::WheelType type, Wheel::ActionType action) {
        // The count goes up with this first event, and the second one reports it. In the other
        // order each spin would report the total before it; as it is, the second regular spin
        // already says 2.
        EventsManager::SendEvent(Wheel::WheelSpinEvent{.wheelType = type});
        EventsManager::SendEvent(Wheel::WheelSpinFirebaseEvent{
            .wheelType = type,
            .actionType = action,
            .rewardData = {{.rewardType = WheelRewardType::HardCurrency, .rewardAmount = 5}}});
    };
    EventsManager::SendEvent<Wheel::WheelAdWatchedEvent>();
    EventsManager::SendEvent<Wheel::MixChipsOfferBought>();
    spin(Regular, Wheel::ActionType::AdSpin);
    spin(Regular, Wheel::ActionType::ChipsSpin);
    spin(VIP, Wheel::ActionType::VipSpin);
    EventsManager::SendEvent(Wheel::WheelDevToDevEvent(Wheel::ActionType::Opened));

    const auto spins = Sent("firebase", "wheel_spin_event");
    ASSERT_EQ(spins.size(), 3u);
    EXPECT_EQ(Value(spins[1], "total_spins"), Number(2));
    EXPECT_EQ(Value(spins[1], "spin_type"), Number(static_cast<int>(Wheel::ActionType::ChipsSpin)));
    EXPECT_EQ(Value(spins[2], "wheel_type"), Number(static_cast<int>(VIP)));
    EXPECT_EQ(Value(spins[2], "total_spins_vip"), Number(1));
    EXPECT_EQ(Value(spins[2], "total_ads_watched"), Number(1));
    EXPECT_EQ(Value(spins[2], "reward_type"), Text("Gold")) << "the category of the prize";
    // Sent covers one run, so a single report is expected each time: the opened window in the
    // first run and the closed one in the second. An ASSERT that fails in here leaves the lambda
    // and not the whole test.
    const auto expectCounts = [](std::string_view action, std::int64_t regular) {
        const auto reports = Sent("devtodev", "wheel_of_fortune");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(Value(reports[0], "action"), Text(std::string(action)));
        EXPECT_EQ(Value(reports[0], "wheel_total_ads_watched"), Number(1));
        EXPECT_EQ(Value(reports[0], "total_spins_regular"), Number(regular));
        EXPECT_EQ(Value(reports[0], "total_spins_vip"), Number(1));
        EXPECT_EQ(Value(reports[0], "num_of_mix_offers_bought_containing_chips"), Number(1));
    };
    expectCounts("window_open", 2);

    // The counts are the player's whole life with the wheel, not this run's.
    game->Quit();
    LaunchToReady();
    spin(Regular, Wheel::ActionType::FreeSpin);
    // Two regular spins were saved by the first run and this one makes three. The VIP spin, the ad
    // and the offer are not repeated, so their counts stay at 1 in the last check.
    EXPECT_EQ(Value(Sent("firebase", "wheel_spin_event").at(0), "total_spins"), Number(3));
    EventsManager::SendEvent(Wheel::WheelDevToDevEvent(Wheel::ActionType::Closed));
    expectCounts("window_close", 3);
}

TEST_F(AnalyticsGameTest, TheShortFunnelNamesMissionsByRankResearchAndDealsAndTheStepsOfStartedVideos) {
    LaunchToReady();
    // Every objective finished in a rank up to the fifteenth is named after the rank and its id.
    EventLog<Objective::CompleteGameEvent> completed;
    game->Run("cheat CompleteAllCurrentObjectives false");
    game->Wait(1);
    ASSERT_FALSE(completed.empty());
    std::vector<std::string> missions;
    for (const auto& name : Names("firebase"))
        if (name.starts_with("mission_completed_")) missions.push_back(name);
    std::vector<std::string> expected;
    // Both lists keep the order in which things happened, so the comparison below checks the
    // names, their number and their order together.
    for (const auto& event : completed) expected.push_back("mission_completed_1_" + event.Objective->ObjectiveId);
    EXPECT_EQ(missions, expected);

    // Hiring (the first card does it) takes no research and is no purchase; the next level takes research and is.
    AssemblyLine& line = *Systems::Get<AssemblySiteSystem>()->CurrentAssemblySite()->SortedAssemblyLines().front();
    const ManagerId manager(line.ManageableID(), ManagerBonusType::ProductionBoost);
    ManagerConfig& config = *Cheats::Company().GetConfigById(manager);
    // The 200 cards and the million research points are far more than one upgrade should need, so
    // the upgrade below does not fail for want of either. The first card also hires the manager,
    // which is why the level is 1 afterwards.
    Cheats::Company().PlayerCollectibles().AddManagerCard(manager, config.Rarity, 200);
    Cheats::Company().ResearchPoints.SetValue(1000000);
    ASSERT_EQ(config.Level, 1);
    // The command gives the new level back through the callback, so the callback has to write it
    // to the config; the check for level 2 relies on that.
    ManagerUpgradeCommand(config.Level, [&config](int level) { config.Level = level; }, false, false).Execute(config);
    ASSERT_EQ(config.Level, 2);
    ASSERT_EQ(Count("firebase", "purchase_item"), 1u);
    const auto research = Sent("firebase", "purchase_item")[0];
    EXPECT_EQ(Value(research, "item_id"), Text("researcher_upgrade_" + manager.ToString() + "_2"));
    // This outlet gets the currency as a number, where DevToDev gets a word such as "gold". The
    // deals below show that the number is the enum value of the fee's type.
    EXPECT_EQ(Value(research, "virtual_currency"), Number(2));

    // Each daily deal, whatever it costs, reports what it gave and how it was paid.
    GameSettings::GetSetting<PlayerInventory>()->HardCurrency.SetValue(100000);
    LetVideos(true);
    const auto deals = StoreItemsPicker::GetCustomItems(Cheats::Company());
    for (const auto& deal : deals) {
        deal->TryToClaim();
        game->Wait(3);
        // Whatever a deal opened is closed before the next one, so that no dialog is left over the
        // following claim.
        game->Run("cheat CloseAllDialogs false");
    }
    const auto bought = Sent("firebase", "purchase_item");
    // The one extra entry is the research upgrade from above. It stands first, so the deal at
    // index i has its report at i + 1.
    ASSERT_EQ(bought.size(), deals.size() + 1);
    for (std::size_t i = 0; i < deals.size(); ++i) {
        SCOPED_TRACE(deals[i]->GetReward()->Name());
        const auto& sent = bought[i + 1];
        EXPECT_EQ(Value(sent, "virtual_currency"), Number(static_cast<int>(deals[i]->Fee()->FeeType())));
        // The item's name depends on the kind of reward. Cards are named by manager and number,
        // chests by their box type, and a deal with any other reward has only its currency
        // checked.
        if (const auto cards = std::dynamic_pointer_cast<ManagerReward>(deals[i]->GetReward()))
            EXPECT_EQ(Value(sent, "item_id"),
                      Text(fmt::format("researcher_cards{}_{}", cards->ManagerID().ToString(), cards->NumElements)));
        else if (const auto box = std::dynamic_pointer_cast<BoxReward>(deals[i]->GetReward()))
            EXPECT_EQ(Value(sent, "item_id"), Text("chests_" + box->boxTypeId));
    }

    // Rewarded videos count from their start, across a restart; interstitials are not counted.
    const std::size_t watched = Count("firebase", "ad_watched");
    ASSERT_GE(watched, 1u) << "the free deal is paid with a video";
    EXPECT_EQ(Count("firebase", "ad_reward"), 1u);
    game->Quit();
    LaunchToReady();
    const auto start = [](const char* type) {
        EventsManager::SendEvent(VideoStartedGameEvent(type, AdRewardType::Gold, VideoPlacement::Video_Boost_Tier1));
    };
    start(IVideoAd::Interstitial);
    EXPECT_EQ(Count("firebase", "ad_watched"), 0u);
    // Goes on from the videos of the first run up to 51 in all: with one watched there, 50 more
    // are started here. One past 50 shows that nothing is reported after the last step.
    for (std::size_t started = watched; started < 51; ++started) start(IVideoAd::Video);
    EXPECT_EQ(Count("firebase", "ad_watched"), 51 - watched);
    std::vector<std::string> steps;
    // The prefix also takes in the plain "ad_reward", which belongs to the first video and went
    // out before the restart. If it were sent again, the lists would differ.
    for (const auto& name : Names("firebase"))
        if (name.starts_with("ad_reward")) steps.push_back(name);
    std::vector<std::string> later;
    for (const char* step : {"ad_reward_3", "ad_reward_5", "ad_reward_8", "ad_reward_10", "ad_reward_15",
                             "ad_reward_20", "ad_reward_25", "ad_reward_50"})
        if (std::stoul(std::string(step).substr(10)) > watched) later.push_back(step);
    EXPECT_EQ(steps, later);
    EXPECT_EQ(Value(Sent("firebase", "ad_watched").at(0), "ab_test"),
              Text(Analytics::SimplifiedAnalyticsUtils::GetTestConfigurationString()));

    // Past the fifteenth rank the missions have no funnel of their own.
    ReloadAtRank(16);
    game->Run("until ready");
    EventLog<Objective::CompleteGameEvent> completedLater;
    game->Run("cheat CompleteAllCurrentObjectives false");
    game->Wait(1);
    // The loop below would pass without a word if no objective had been finished, so there has to
    // be at least one.
    ASSERT_FALSE(completedLater.empty());
    for (const auto& name : Names("firebase")) EXPECT_FALSE(name.starts_with("mission_completed_16_")) << name;
}

TEST_F(AnalyticsGameTest, ARankBuiltAfterARankUpCountsItsUpgradesAndEachKindOfClubKeepsItsRankRecord) {
    LaunchToReady();
    game->Run("cheat IncreasePrestige true");
    game->Run("until ready");
    game->Wait(1);
    // The club built anew where it stands, which no change of club announces: only the load of gameplay tells the
    // groups that the bar they follow is gone.
    const Ref<AssemblySiteSystem> sites = Systems::Get<AssemblySiteSystem>();
    // Kept only to compare addresses later. The reload takes this train away, so the pointer must
    // not be followed after that.
    const AssemblyTrain* followed = &sites->CurrentAssemblySite()->GetAssemblyTrain();
    {
        EventLog<AssemblyCompanyChangedGameEvent> changes;
        // Forget lets the loading run on its own, and the wait after it gives it the time to
        // finish. The log around it then proves that no change of club was announced.
        sites->LoadAssemblyCompany(GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate(), false)
            .Forget();
        game->Wait(1);
        ASSERT_TRUE(changes.empty());
    }
    EventsManager::SendEvent(GameplayLoadedGameEvent{.Company = sites->CurrentAssemblyCompany()});
    AssemblyTrain& bar = sites->CurrentAssemblySite()->GetAssemblyTrain();
    ASSERT_NE(&bar, followed);
    const int first = bar.Level().Value();
    // The first raise goes to first + 1 and the second to 5. With a start below 4 both are real
    // raises, and the second does not stand still.
    ASSERT_LT(first, 4);
    // Two calls raise the bar, but the report counts levels: from 1 to 2 and then to 5 makes 5 - 1
    // = 4 upgrades, not 2.
    bar.SetLevel(first + 1, 1);
    bar.SetLevel(5, 1);
    game->Wait(1);
    game->Run("cheat IncreasePrestige true");
    game->Wait(1);
    const auto ranks = Sent("devtodev", "rank");
    std::vector<AnalyticsValue> upgrades;
    for (const auto& rank : ranks)
        if (Value(rank, "action") == Text("end")) upgrades.push_back(Value(rank, "total_upg_transportation_in_rank"));
    ASSERT_EQ(upgrades.size(), 2u);
    EXPECT_EQ(upgrades[1], Number(5 - first)) << "the bar raised to 5 in the second rank";
    ASSERT_EQ(Count("firebase", "player_rank_up_event"), 2u);
    EXPECT_EQ(Value(Sent("firebase", "player_rank_up_event")[1], "transports_upgrades_in_rank"), Number(5 - first));

    // The main club's record and the event clubs' are saved apart, so neither takes the other's place.
    game->Quit();
    LaunchToReady();
    nlohmann::json saved = StoredAnalytics();
    ASSERT_TRUE(saved.contains("RankEventsGroup"));
    ASSERT_TRUE(saved.contains("EventCompanyRankEventsGroup"));
    EXPECT_NE(saved["RankEventsGroup"], saved["EventCompanyRankEventsGroup"]);

    // A save from before the event clubs had a record of their own: both groups go on from the one there is.
    saved.erase("EventCompanyRankEventsGroup");
    StoreAnalytics(saved.dump());
    // A kill and not a Quit, since a Quit would save both records again and put back the one just
    // erased.
    game.reset();
    LaunchToReady();
    game->Quit();
    LaunchToReady();
    // Takes the saved text by reference, so after the new assignment below it reads the text as
    // the later run stored it.
    const auto sessions = [&saved](const char* group) {
        return nlohmann::json::parse(std::string(saved[group])).at("totalNumSessions").get<int>();
    };
    saved = StoredAnalytics();
    // More than one session shows that the record went on from the old save. Equal numbers alone
    // would also be found if both groups had started afresh.
    EXPECT_GT(sessions("RankEventsGroup"), 1);
    EXPECT_EQ(sessions("EventCompanyRankEventsGroup"), sessions("RankEventsGroup"));
}

}  // namespace
