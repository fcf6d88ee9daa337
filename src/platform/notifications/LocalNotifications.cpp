/*
 * Holds the schedule of notifications and shows those that are due on the desktop through
 * libnotify. Schedule keeps the pending list sorted by fire time, and ShowDue takes entries off
 * its front and hands them to the current centre. Nothing here runs on a timer: a notification
 * appears when ShowDue is called, directly or by a cancel. All functions share one Schedule
 * object, which holds the channels, the pending list, the last id and the centre.
 */
#include "platform/notifications/LocalNotifications.h"

#include <fmt/format.h>
#include <libnotify/notify.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

// The desktop's notification service over D-Bus. Without one (no session bus, no daemon) it says so once and shows
// nothing.
class DesktopCenter final : public LocalNotifications::INotificationCenter {
public:
    ~DesktopCenter() override {
        // Paired with a successful notify_init only.
        if (_initialized) notify_uninit();
    }

    void Show(const LocalNotifications::Notification& notification) override {
        if (!Start()) return Unavailable("the notification service does not start");
        NotifyNotification* shown =
            notify_notification_new(notification.title.c_str(), notification.text.c_str(), "applications-games");
        notify_notification_set_urgency(shown, Urgency(notification.channel));
        GError* error = nullptr;
        if (!notify_notification_show(shown, &error)) {
            Unavailable(error ? error->message : "unknown");
            if (error) g_error_free(error);
        }
        g_object_unref(G_OBJECT(shown));
    }

    // The service answers over the session bus, or there is none to show anything.
    bool Reachable() override {
        if (!Start()) return false;
        char* name = nullptr;
        char* vendor = nullptr;
        char* version = nullptr;
        char* specVersion = nullptr;
        const bool answered = notify_get_server_info(&name, &vendor, &version, &specVersion);
        // g_free accepts null, so strings that the service did not fill in need no check.
        for (char* text : {name, vendor, version, specVersion}) g_free(text);
        return answered;
    }

private:
    // A channel below the default importance shows quietly.
    static NotifyUrgency Urgency(const std::string& channel) {
        // Channels returns a copy, which must stay in a variable because `found` points into it.
        // An unregistered channel counts as normal; Low (2) is below Default (3) and so is quiet.
        const auto channels = LocalNotifications::Channels();
        const auto found = std::ranges::find(channels, channel, &LocalNotifications::Channel::id);
        const bool quiet = found != channels.end() && found->importance < LocalNotifications::Importance::Default;
        return quiet ? NOTIFY_URGENCY_LOW : NOTIFY_URGENCY_NORMAL;
    }

    bool Start() {
        // Starting is tried once for each centre. A failure is remembered, so later calls do not
        // try again.
        if (!_initialized && !_failed) {
            _initialized = notify_init("Lurvan Nights");
            _failed = !_initialized;
        }
        return _initialized;
    }

    void Unavailable(std::string_view why) {
        if (std::exchange(_told, true)) return;
        EngineLog::Warning(fmt::format("Reminders cannot reach the desktop: {}", why));
    }

    bool _initialized = false;
    bool _failed = false;
    bool _told = false;
};

// `pending` stays sorted by fire time, which ShowDue relies on, and `center` is not null.
struct Schedule {
    std::vector<LocalNotifications::Channel> channels;
    std::vector<LocalNotifications::Notification> pending;
    int lastId = 0;
    std::unique_ptr<LocalNotifications::INotificationCenter> center = std::make_unique<DesktopCenter>();
};

Schedule& Current() { return Engine::Get<Schedule>(); }

}  // namespace

void LocalNotifications::RegisterChannel(Channel channel) {
    std::vector<Channel>& channels = Current().channels;
    // Replaced in its place, which keeps the order of first registration.
    if (const auto found = std::ranges::find(channels, channel.id, &Channel::id); found != channels.end()) {
        *found = std::move(channel);
    } else {
        channels.push_back(std::move(channel));
    }
}

std::vector<LocalNotifications::Channel> LocalNotifications::Channels() { return Current().channels; }

int LocalNotifications::Schedule(std::string channel, std::string title, std::string text, double fireTime) {
    ::Schedule& schedule = Current();
    // Counted up before use, so the first id is 1 and 0 stands for none given.
    const int id = ++schedule.lastId;
    const Notification notification{id, std::move(channel), std::move(title), std::move(text), fireTime};
    // The upper bound puts equal times in the order they were scheduled: with 10 and 20 pending, a
    // new 20 goes after the old one.
    const auto place = std::ranges::upper_bound(schedule.pending, fireTime, {}, &Notification::fireTime);
    schedule.pending.insert(place, notification);
    return id;
}

// One that is due has already been shown, as a device shows it whether the game runs or not.
void LocalNotifications::Cancel(int id) {
    ShowDue();
    std::erase_if(Current().pending, [id](const Notification& n) { return n.id == id; });
}

void LocalNotifications::CancelAll() {
    // What is already due is shown first, so only future notifications are cancelled.
    ShowDue();
    Current().pending.clear();
}

std::vector<LocalNotifications::Notification> LocalNotifications::Pending() { return Current().pending; }

void LocalNotifications::ShowDue() {
    ::Schedule& schedule = Current();
    const double now = Time::UnixTime();
    // The front is the earliest, so the loop can stop at the first one that is not due.
    while (!schedule.pending.empty() && schedule.pending.front().fireTime <= now) {
        // Copied and removed before it is shown, so a centre that schedules or cancels from Show
        // neither breaks this loop nor shows it twice.
        const Notification due = schedule.pending.front();
        schedule.pending.erase(schedule.pending.begin());
        // Looked up when it falls due, so a channel may be registered after the notification was
        // scheduled.
        if (std::ranges::find(schedule.channels, due.channel, &Channel::id) == schedule.channels.end()) {
            EngineLog::Warning(fmt::format("A reminder on the channel '{}', which is not registered, is dropped: {}",
                                           due.channel, due.title));
            continue;
        }
        schedule.center->Show(due);
    }
}

bool LocalNotifications::Reachable() { return Current().center->Reachable(); }

void LocalNotifications::SetCenter(std::unique_ptr<INotificationCenter> center) {
    // A new DesktopCenter starts afresh: it tries the service again and may warn once more.
    Current().center = center ? std::move(center) : std::make_unique<DesktopCenter>();
}
