#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/notifications/ALocalNotificationsSystem.h"
#include "framework/events/EventsManager.h"

namespace ZizoVuru::Notifications {

using Scripts::Notifications::NotificationsCollection;

// Sent whenever the application regains focus.
struct ApplicationFocusedEvent : GameEvent {};

class NotificationsSystem;

// One kind of reminder: its ids, its texts, its offsets from the kind's base time, the events that move it, and the
// rule that turns the game's state into fire times.
class NotificationEntry {
public:
    using Rule = std::function<void(NotificationEntry&, const std::vector<TimeSpan>&)>;

    NotificationEntry(PrefsKeysEnum prefsKey, std::string titleKey, std::string textKey, DisposableGroup& disposables);

    NotificationEntry& AddInterval(std::vector<TimeSpan> intervals);
    template <class T>
    NotificationEntry& RegisterEvent() {
        EventsManager::AddListener<T>([this](const T&) { Reschedule(); }, _commonDisposables);
        return *this;
    }
    NotificationEntry& RegisterEvent(const std::function<Subscription(std::function<void()>)>& registration);
    NotificationEntry& SetReschedule(Rule rule);
    NotificationEntry& UpdateLocalizationKeys(std::string titleKey, std::string textKey);

    // Clears the kind, then schedules it afresh.
    void Reschedule();
    // In the device's local time.
    void Schedule(DateTime when);

    const NotificationsCollection& Collection() const { return _collection; }

private:
    NotificationsCollection _collection;
    std::string _titleKey;
    std::string _textKey;
    DisposableGroup& _commonDisposables;
    Rule _rescheduleAction;
    std::vector<TimeSpan> _intervals{TimeSpan::FromSeconds(1)};
};

// Keeps the game's reminders scheduled with the device: the free chest, the offline gain, the end of a boost, the
// next season pass and the timed events. Each kind is cleared before it is scheduled again, so the device never
// holds stale reminders.
class NotificationsSystem : public GameSystem {
    REFLECTED(NotificationsSystem);

    // Once per launch: the reminders are registered at the first gameplay-loaded event.
    static void Init();

    void RemoveSystem() override { Disposables().Dispose(); }

    NotificationEntry& RegisterNotification(PrefsKeysEnum prefsKey, std::string titleKey, std::string textKey);
    const std::vector<std::unique_ptr<NotificationEntry>>& Notifications() const { return _notifications; }
    static DateTime DateTimeServer();

private:
    static DisposableGroup& Disposables();
    void RegisterAll();
    void RegisterEventNotifications();
    NotificationEntry& Common(NotificationEntry& entry);

    std::vector<std::unique_ptr<NotificationEntry>> _notifications;
};

}  // namespace ZizoVuru::Notifications
