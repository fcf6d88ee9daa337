/*
 * Registers tester commands that act on the same ALocalNotificationsSystem as the game's own
 * reminders. The test notification's id is kept in an engine-held TestNote, so that a later
 * command can find it. The printed list is read from the save and not from memory, so a command
 * that changes the pending ones has to save before it prints.
 */
#include "backend/notifications/NotificationCheats.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/notifications/ALocalNotificationsSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"

namespace ZizoVuru::Scripts::Notifications {

DESCRIBE(NotificationCheats) { type.Base<CheatsScriptBase>(); }

namespace {

Ref<ALocalNotificationsSystem> Notifications() { return Systems::Get<ALocalNotificationsSystem>(); }

// The local id of the last test notification.
struct TestNote {
    std::string id;
};

void CancelTestNotification() {
    // The id is not reset after the cancel; a second cancel does no harm, because the system
    // ignores an id it doesn't know.
    if (std::string& id = Engine::Get<TestNote>().id; !id.empty()) Notifications()->CancelNotification(id);
}

void PrintList() { BridgeLog::Log(NotificationCheats::ListText(), LogMessageType::GENERAL); }

}  // namespace

std::string NotificationCheats::ListText() {
    std::vector<NotificationData> list = Notifications()->LoadNotificationData();
    std::ranges::sort(list, {}, [](const NotificationData& each) { return each.fireDate.AsDateTime(); });
    std::string text = fmt::format(
        "status {}, {} notifications:", Notifications()->NotificationsStatus() ? "Enabled" : "Disabled", list.size());
    for (const NotificationData& each : list) text += "\n" + each.ToString();
    return text;
}

void NotificationCheats::AddCommands(CommandGroup& commands) {
    commands.Add(
        "ScheduleTestNotification",
        [](double seconds) {
            // Cancelled first, so that at most one test notification is pending at a time.
            CancelTestNotification();
            // With notifications off this stores an empty id, and the cancel command then has
            // nothing to do.
            Engine::Get<TestNote>().id = Notifications()->TrySchedule(
                "Test", "test content", DateTime::Now() + TimeSpan::FromSeconds(seconds), "");
        },
        "A test notification in that many seconds");
    commands.Add("CancelTestNotification", [] { CancelTestNotification(); }, "Takes the test notification back");
    commands.Add("PrintLocalNotificationList", [] { PrintList(); }, "The pending notifications, soonest first");
    commands.Add(
        "ClearLocalNotificationList",
        [] {
            Notifications()->CancelAllNotifications();
            // CancelAllNotifications leaves the save alone; without this line the list printed
            // next would still show the cancelled ones.
            Notifications()->SaveNotificationData();
            PrintList();
        },
        "Cancels every pending notification");
    commands.Add(
        "RequestNotificationsAuthorization", [] { Notifications()->RequestAuthorization().Forget(); },
        "Asks the device for the permission to notify");
}

}  // namespace ZizoVuru::Scripts::Notifications
