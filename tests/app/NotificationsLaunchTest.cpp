/*
 * Runs the launched game through the life of its local notifications: scheduling, replacing,
 * showing when due, restarting, switching off and recovering from damaged data. A Recorder stands
 * in for the device's notification center and collects what is shown, while the pending ones are
 * read from LocalNotifications or the game's own notification system. Time passes through the
 * game's "away" and "wait" commands or a later launch. The recorder is installed after each
 * launch, so tests start with LaunchWithRecorder before they schedule or claim anything.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <stdexcept>

#include "backend/notifications/ALocalNotificationsSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "platform/notifications/LocalNotifications.h"
#include "playtest/GameReport.h"
#include "playtest/Sight.h"
#include "rewards/recurring/RecurringReward.h"
#include "save/SaveSystem.h"
#include "server/Service.h"
#include "server/ServiceClock.h"
#include "store/StoreEvents.h"
#include "store/StoreItemSettings.h"
#include "store/items/RecurringStoreItem.h"
#include "support/game/LaunchFixture.h"
#include "ui/localization/Localize.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/settings/SettingsWindow.h"
#include "windows/settings/SettingsWindowMediator.h"

namespace {

using LocalNotifications::Notification;

// A notification center that displays nothing: it appends each notification to a list owned by the
// test and gives a fixed answer on whether the device can be reached.
struct Recorder final : LocalNotifications::INotificationCenter {
    explicit Recorder(std::vector<Notification>& shown, bool reachable = true) : shown(shown), reachable(reachable) {}
    void Show(const Notification& notification) override { shown.push_back(notification); }
    bool Reachable() override { return reachable; }
    // A reference, so a recorder that replaces another goes on filling the same list, and the list
    // can be read after the center has taken ownership of the recorder.
    std::vector<Notification>& shown;
    bool reachable;
};

class NotificationsLaunchTest : public LaunchFixture {
protected:
    // The recorder goes in once the game is ready, so whatever a first launch shows on its way
    // there is not in the list. A larger secondsLater lets a relaunch find notifications whose
    // time has passed.
    void LaunchWithRecorder(double secondsLater = 1) {
        LaunchToReady(secondsLater);
        LocalNotifications::SetCenter(std::make_unique<Recorder>(shown));
    }

    // Takes the first free box among the current company's store items and returns an empty
    // reference if there is none, which ClaimFreeChest turns into an exception.
    static Ref<RecurringReward> FreeChest() {
        const AssemblyCompany& company = *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
        for (const auto& item : company.Settings()->StoreItemsSettings->GetStoreItems())
            if (const auto* box = dynamic_cast<const FreeBoxItem*>(item.get())) return box->GetRecurringReward();
        return {};
    }

    // Claims the free chest as the store does, and returns the seconds until the next one.
    static double ClaimFreeChest() {
        const Ref<RecurringReward> chest = FreeChest();
        if (!chest) throw std::runtime_error("the store has no free chest");
        chest->Claim();
        EventsManager::SendEvent(StoreItemClaimedGameEvent{});
        // Read after the claim, so the time runs to the reward that follows the one just taken.
        return chest->TimeToNextReward().value().TotalSeconds();
    }

    // The offsets from now of the free chest's reminders, in seconds.
    static std::vector<double> FreeChestReminders() {
        // Reminders are told apart by their localized title alone. The offsets keep the order of
        // Pending(), and the callers rely on the earliest coming first.
        const std::string title = Localize::Text("notification_freechest_reminder_title");
        std::vector<double> offsets;
        for (const Notification& pending : LocalNotifications::Pending())
            if (pending.title == title) offsets.push_back(pending.fireTime - Time::UnixTime());
        return offsets;
    }

    std::vector<Notification> shown;
};

TEST_F(NotificationsLaunchTest, AClaimedFreeChestGetsTenRemindersThatFocusKeepsAndOneShowsWhenDueOnTheGamesChannel) {
    LaunchWithRecorder();
    // The one channel of the game's, registered once as its notifications woke.
    const LocalNotifications::Channel channel{.id = "channel_id",
                                              .name = "Default Channel",
                                              .description = "Generic notifications",
                                              .importance = LocalNotifications::Importance::Default};
    EXPECT_THAT(LocalNotifications::Channels(), testing::ElementsAre(channel));
    const double next = ClaimFreeChest();

    std::vector<double> offsets = FreeChestReminders();
    // Asserted rather than expected, since the loop below indexes the ten expected values by the
    // same position.
    ASSERT_EQ(offsets.size(), 10);
    const double hour = 3600;
    // Seconds after the chest falls due: one second, six hours, then one day up to 180 days (4320
    // hours). The tolerance of 2 covers the time that passes between claiming and reading.
    const std::vector<double> expected{1,          6 * hour,   24 * hour,  48 * hour,   96 * hour,
                                       168 * hour, 336 * hour, 720 * hour, 1440 * hour, 4320 * hour};
    for (std::size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i], next + expected[i], 2) << i;

    // A short absence before the chest is due: returning must neither drop a reminder nor show
    // one.
    game->Run("away 60");
    EXPECT_EQ(FreeChestReminders().size(), 10);
    EXPECT_TRUE(shown.empty());

    // Together with the 60 seconds above, this ends about a minute after the chest falls due. That
    // is past the first reminder, at one second, and well before the second, at six hours.
    game->Run("away " + std::to_string(static_cast<int>(next)));
    game->Wait(2);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().title, Localize::Text("notification_freechest_reminder_title"));
    EXPECT_EQ(shown.front().text, Localize::Text("notification_freechest_reminder"));
    EXPECT_EQ(shown.front().channel, "channel_id");
}

// The game goes by the service's clock, the phone shows its reminders by its own: on a phone two days behind the
// service, the free chest's first reminder still comes as the chest is due, not two days after.
TEST_F(NotificationsLaunchTest, APhoneWhoseClockIsOffGetsTheFreeChestsReminderAsTheChestIsDue) {
    Service service(Service::Options{.dataFolder = options.profile / "service", .content = Service::ShippedContent()});
    service.Start();
    // Set before the launch, so the game meets the shifted clock from its start.
    service.Clock().Set(std::chrono::system_clock::now() + std::chrono::days(2));
    options.service = {"--server", service.BaseUrl(), "--trust", service.CertificateFile().string()};
    LaunchWithRecorder();
    const double next = ClaimFreeChest();

    const std::vector<double> offsets = FreeChestReminders();
    ASSERT_FALSE(offsets.empty());
    // Offsets are measured against Time::UnixTime(), so a reminder wrongly moved by the two days
    // would be off by 172800 seconds, far outside the tolerance.
    EXPECT_NEAR(offsets.front(), next + 1, 2);
    // The service is local to this test and the game belongs to the fixture, so the game has to go
    // first or it would outlive the service it talks to.
    game.reset();
}

TEST_F(NotificationsLaunchTest, ComingBackLongAfterTheFreeChestFellDueShowsItsReminderOnce) {
    LaunchWithRecorder();
    const double next = ClaimFreeChest();

    // Two minutes past due: the reminder at one second is overdue, the one at six hours is still
    // to come.
    game->Run("away " + std::to_string(static_cast<int>(next) + 120));
    game->Wait(2);
    const std::string title = Localize::Text("notification_freechest_reminder_title");
    EXPECT_EQ(std::ranges::count(shown, title, &Notification::title), 1);
    // Nothing overdue may stay pending, or it could be shown a second time.
    for (const double offset : FreeChestReminders()) EXPECT_GT(offset, 0);
}

// A notification is named by its title and time: the same again replaces it, another title beside it stays. A
// restart schedules again those still to come, and drops those whose time passed meanwhile.
TEST_F(NotificationsLaunchTest, TheSwitchOffSchedulesNothingAndARestartSchedulesThePendingAgain) {
    using ZizoVuru::Scripts::Notifications::NotificationData;
    LaunchWithRecorder();
    const Ref<ALocalNotificationsSystem> notifications = Systems::Get<ALocalNotificationsSystem>();
    // Kept in a variable so that both calls below pass the very same time; a fresh Now() for each
    // could yield two different ids.
    const DateTime inAnHour = DateTime::Now().AddHours(1);
    const std::string id =
        notifications->TrySchedule("test_notification_title", "test_notification_text", inAnHour, "");
    EXPECT_EQ(notifications->TrySchedule("test_notification_title", "test_notification_text", inAnHour, ""), id);
    // Title and text are swapped, so at the same time only the title sets it apart.
    const std::string beside =
        notifications->TrySchedule("test_notification_text", "test_notification_title", inAnHour, "");
    // Same title as the first but another time, so it gets an entry of its own, due after 60
    // seconds.
    const std::string soon = notifications->TrySchedule("test_notification_title", "test_notification_text",
                                                        DateTime::Now().AddSeconds(60), "");
    EXPECT_NE(beside, id);
    // Looks the system up on each call, so it also works after the restart, when the game has a
    // new one.
    const auto pending = [](const std::string& localId) {
        return std::ranges::count(Systems::Get<ALocalNotificationsSystem>()->Pending(), localId,
                                  &NotificationData::localId);
    };
    EXPECT_EQ(std::tuple(pending(id), pending(beside), pending(soon)), std::tuple(1, 1, 1));
    game->Quit();

    // 120 seconds later the one due after 60 has passed, while the two due in an hour are still
    // ahead.
    LaunchWithRecorder(120);
    EXPECT_EQ(std::tuple(pending(id), pending(beside), pending(soon)), std::tuple(1, 1, 0));
    const Ref<ALocalNotificationsSystem> again = Systems::Get<ALocalNotificationsSystem>();
    again->SetNotificationsStatus(false);
    // A time not used before, so the empty id can come only from the switch and not from a match
    // with a pending notification.
    EXPECT_EQ(again->TrySchedule("test_notification_title", "test_notification_text", inAnHour.AddHours(1), ""), "");

    // A kind's stored ids, with an empty one between them.
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::EventAvailableNotificationId, PrefsTypeEnum::Notifications,
                                           "x;;y;");
    ZizoVuru::Scripts::Notifications::NotificationsCollection kind(PrefsKeysEnum::EventAvailableNotificationId);
    // Ids are split at semicolons and empty pieces are skipped, so "x;;y;" gives x and y.
    kind.LoadNotificationIds();
    EXPECT_THAT(kind.Ids(), testing::ElementsAre("x", "y"));
}

// The row shows what the device answered, not what the player tapped: where no notification service answers, it
// stays off and says why, while the player's own switch stays on for a device that will answer. Switching off takes
// back every notification scheduled.
TEST_F(NotificationsLaunchTest, TheRemindersRowFollowsTheDevicesAnswer) {
    LaunchWithRecorder();
    OpenSettingsWindow();
    game->Wait(0.5);
    const auto row = [] {
        return Systems::Get<CanvasUISystem>()->GetWindowInstance<SettingsWindow>()->GetDisplayedValue<bool>(
            SettingType::Notifications);
    };
    // The default of -1 tells a switch that was never saved from one saved as off (0) or on (1).
    const auto stored = [] { return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::NotificationsEnabled, -1); };
    ASSERT_TRUE(row());
    // The reachable device comes first because each round begins by switching off. After the
    // unreachable round the row is off, and the same tap would switch it on.
    for (const bool reachable : {true, false}) {
        // Gives the switch something to take back; with nothing pending, the check for an empty
        // list would prove nothing.
        Systems::Get<ALocalNotificationsSystem>()->TrySchedule("test_notification_title", "test_notification_text",
                                                               DateTime::Now().AddHours(1), "");
        ASSERT_FALSE(LocalNotifications::Pending().empty());
        game->Run("tap NotificationsSwitch");
        game->Wait(0.5);
        EXPECT_FALSE(row());
        EXPECT_EQ(stored(), 0);
        EXPECT_TRUE(LocalNotifications::Pending().empty()) << "switching off takes back what is scheduled";
        // Replaced while the switch is off, so the tap that turns it on gets its answer from the
        // new center.
        LocalNotifications::SetCenter(std::make_unique<Recorder>(shown, reachable));
        game->Run("tap NotificationsSwitch");
        game->Wait(1);
        EXPECT_EQ(row(), reachable);
        // Saved as on in both rounds, even where the row has just gone back to off.
        EXPECT_EQ(stored(), 1);
        EXPECT_EQ(GameReport::IsWindowOpen("GeneralInfoWindow"), !reachable);
        EXPECT_EQ(Sight::ShowsText("Reminders cannot be switched on"), !reachable);
    }
    // The switch reached the disk at once: a game killed now still has it.
    LaunchWithRecorder();
    EXPECT_EQ(stored(), 1);
}

TEST_F(NotificationsLaunchTest, ADamagedListOfPendingRemindersIsSetAsideAndPlayGoesOn) {
    LaunchWithRecorder();
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    // A list cut off in the middle of its first object, so it cannot be parsed as JSON.
    save->SaveString(PrefsKeysEnum::NotificationsData, PrefsTypeEnum::Notifications, "[{\"fireDate\": 7");
    const Ref<ALocalNotificationsSystem> notifications = Systems::Get<ALocalNotificationsSystem>();
    notifications->ReloadNotifications();
    EXPECT_TRUE(notifications->Pending().empty());
    // The unreadable text is kept unchanged under a key of its own, so the damaged data is not
    // lost when new reminders are saved.
    EXPECT_EQ(Engine::Get<KeyValueStore>().GetString(save->UnreadableCopyKey(PrefsKeysEnum::NotificationsData)),
              "[{\"fireDate\": 7");
    // An id that is not empty means the notification was accepted, so scheduling works again after
    // the damage.
    EXPECT_NE(notifications->TrySchedule("test_notification_title", "test_notification_text",
                                         DateTime::Now().AddHours(1), ""),
              "");
}

TEST_F(NotificationsLaunchTest, TheTestersTestReminderReplacesTheLastOneAndShowsWhenDue) {
    LaunchWithRecorder();
    game->Run("cheat ScheduleTestNotification 30");
    // Scheduled for another time than the first, so the rule that the same title and time replace
    // each other does not explain the single entry expected below.
    game->Run("cheat ScheduleTestNotification 40");
    const std::string title = "Test";
    const auto pendingTests = [&] {
        return std::ranges::count(Systems::Get<ALocalNotificationsSystem>()->Pending(), title,
                                  &ZizoVuru::Scripts::Notifications::NotificationData::title);
    };
    EXPECT_EQ(pendingTests(), 1);
    // Longer than both delays: had the reminder due after 30 seconds survived beside the one due
    // after 40, two would be shown.
    game->Run("away 60");
    game->Wait(2);
    EXPECT_EQ(std::ranges::count(shown, title, &Notification::title), 1);

    // The earlier one has been shown by now, so a new one is scheduled for the clearing command to
    // remove.
    game->Run("cheat ScheduleTestNotification 30");
    game->Run("cheat ClearLocalNotificationList");
    EXPECT_TRUE(Systems::Get<ALocalNotificationsSystem>()->Pending().empty());
}

}  // namespace
