#pragma once

#include <string>

#include "backend/notifications/ALocalNotificationsSystem.h"
#include "rewards/recurring/RecurringReward.h"

// A recurring reward that reminds the player on the device: once when the next reward is due and, from an empty
// stack, once more a period later. The reminders follow every new due time and every change of language.
class RecurringRewardWithNotifications : public RecurringReward {
public:
    RecurringRewardWithNotifications(float refreshRewardTimeInSeconds, int maxStackedAmount,
                                     PrefsKeysEnum amountSavingPrefsKey, PrefsKeysEnum timerSavingPrefsKey,
                                     PrefsKeysEnum notificationsCollectionKey, std::string notificationTitleLocKey,
                                     std::string notificationTextLocKey, float timeScale = 1);

    void Dispose() override;

    const ZizoVuru::Scripts::Notifications::NotificationsCollection& Notifications() const { return _notifications; }

protected:
    void OnRewardTimeRecalculated(int count) override;

private:
    void RescheduleNotifications(int count);

    ZizoVuru::Scripts::Notifications::NotificationsCollection _notifications;
    std::string _notificationTitleLocKey;
    std::string _notificationTextLocKey;
    bool _initialized = false;
    DisposableGroup _disposables;
};
