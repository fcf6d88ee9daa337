/*
 * Adds device reminders to a recurring reward by rebuilding them from the current due time
 * whenever that time or the language changes. The rebuild clears the old reminders first, so none
 * is scheduled twice.
 */
#include "rewards/recurring/RecurringRewardWithNotifications.h"

#include "backend/time/TimeSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/localization/Localize.h"

RecurringRewardWithNotifications::RecurringRewardWithNotifications(
    float refreshRewardTimeInSeconds, int maxStackedAmount, PrefsKeysEnum amountSavingPrefsKey,
    PrefsKeysEnum timerSavingPrefsKey, PrefsKeysEnum notificationsCollectionKey, std::string notificationTitleLocKey,
    std::string notificationTextLocKey, float timeScale)
    : RecurringReward(refreshRewardTimeInSeconds, maxStackedAmount, amountSavingPrefsKey, timerSavingPrefsKey,
                      timeScale),
      _notifications(notificationsCollectionKey),
      _notificationTitleLocKey(std::move(notificationTitleLocKey)),
      _notificationTextLocKey(std::move(notificationTextLocKey)) {
    // What the last run left scheduled goes before this run schedules its own.
    _notifications.LoadNotificationIds();
    _notifications.ClearNotifications();
    EventsManager::AddListener<LanguageChangedGameEvent>(
        [this](const LanguageChangedGameEvent&) { RescheduleNotifications(NumberOfRewards().Value()); }, _disposables);
    // While the base constructor runs, its call of the hook reaches the base's empty version, so
    // the first reminders have to be scheduled from here.
    _initialized = true;
    RescheduleNotifications(NumberOfRewards().Value());
}

void RecurringRewardWithNotifications::Dispose() {
    RecurringReward::Dispose();
    _disposables.Dispose();
}

// Takes the count as an argument because the hook runs before the new count is published;
// NumberOfRewards would still give the old one.
void RecurringRewardWithNotifications::OnRewardTimeRecalculated(int count) { RescheduleNotifications(count); }

void RecurringRewardWithNotifications::RescheduleNotifications(int count) {
    if (!_initialized) return;
    _notifications.ClearNotifications();
    const DateTime now = Systems::Get<TimeSystem>()->GetCurrentTime();
    const DateTime soonest = now.AddMinutes(1);
    const DateTime next = NextRewardTimeServer();
    const auto schedule = [&](DateTime when) {
        _notifications.ScheduleNotification(Localize::Text(_notificationTitleLocKey),
                                            Localize::Text(_notificationTextLocKey),
                                            ZizoVuru::Scripts::Notifications::OnThePhone(when));
    };
    if (count < MaxStackedAmount() && next > soonest) schedule(next);
    // The largest date marks a full stack, and a period cannot be added to it. An empty stack due
    // at 14:00 with a four-hour period is reminded at 14:00 and 18:00; one that already holds a
    // reward gets no second reminder.
    if (next >= DateTime::MaxValue() || count != 0) return;
    const DateTime afterThat = next.AddSeconds(RefreshRewardTimeInSeconds());
    if (afterThat > soonest) schedule(afterThat);
}
