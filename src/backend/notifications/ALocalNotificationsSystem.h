#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/async/Task.h"
#include "events/SerializableDateTime.h"
#include "framework/systems/GameSystem.h"
#include "save/PrefsKeysEnum.h"

namespace ZizoVuru::Scripts::Notifications {

// One pending notification as the save keeps it.
struct NotificationData {
    REFLECTED_RECORD(NotificationData);

    std::string ToString() const;

    // Device-local time.
    SerializableDateTime fireDate;
    std::string title;
    std::string text;
    std::string localId;
    std::string systemId;
};

// Every local notification of the game goes through here: it honours the player's switch and the device's permission,
// names each notification by its title and time so that it keeps its name across restarts, and keeps the pending ones
// in the save to schedule them again after a restart or a change of language. A platform implements the calls to the
// device.
class ALocalNotificationsSystem : public GameSystem {
    REFLECTED(ALocalNotificationsSystem);

    void AwakeSystem() override;
    void RemoveSystem() override;

    bool NotificationsStatus() const;
    void SetNotificationsStatus(bool enabled);

    // The local id, or "" when nothing was scheduled. Title and text may be text keys.
    std::string TrySchedule(std::string title, std::string text, DateTime fireTime, const std::string& previousId);
    void CancelNotification(const std::string& localId);
    void CancelAllNotifications();
    void ReloadNotifications();
    // Without those whose time has passed.
    std::vector<NotificationData> LoadNotificationData() const;
    void SaveNotificationData() const;

    const std::vector<NotificationData>& Pending() const { return _notificationsData; }

    virtual void ClearNotificationBadge() = 0;
    virtual std::string ScheduleLocalNotificationInternal(const std::string& title, const std::string& text,
                                                          DateTime fireTime, const std::string& previousId) = 0;
    virtual void CancelNotificationInternal(const std::string& systemId) = 0;
    virtual bool GetPermissionStatusInternal() const = 0;
    virtual void CancelAllNotificationsInternal() = 0;
    virtual Task<> RequestAuthorization() = 0;

private:
    std::vector<NotificationData> _notificationsData;
    std::map<std::string, std::string> _localToSystemId;
    DisposableGroup _disposables;
};

// The device's local time at which a notification shows when it is due at this time of the game's clock. The phone
// goes by its own clock, which may be days off the game's: it is due as long after now on that one.
DateTime OnThePhone(DateTime gameTime);

// The ids of one kind of notification under one save key, so that the kind can be cancelled as a whole.
class NotificationsCollection {
public:
    explicit NotificationsCollection(PrefsKeysEnum notificationsCollectionKey);

    void LoadNotificationIds();
    void ScheduleNotification(const std::string& title, const std::string& text, DateTime fireTime);
    void SaveNotificationIds() const;
    void ClearNotifications();

    const std::vector<std::string>& Ids() const { return _notificationIds; }

private:
    PrefsKeysEnum _notificationsCollectionKey;
    std::vector<std::string> _notificationIds;
};

// The desktop's notifications: shown through its notification service once due, while the game runs or is minimised.
// The permission stands for whether that service answers: a desktop without one refuses.
class DesktopNotificationsSystem final : public ALocalNotificationsSystem {
    REFLECTED(DesktopNotificationsSystem);

    static constexpr double CheckSeconds = 1;
    // The one channel that every notification of the game goes on.
    static constexpr std::string_view channelId = "channel_id";

    void AwakeSystem() override;
    void RemoveSystem() override;

    void ClearNotificationBadge() override {}
    std::string ScheduleLocalNotificationInternal(const std::string& title, const std::string& text, DateTime fireTime,
                                                  const std::string& previousId) override;
    void CancelNotificationInternal(const std::string& systemId) override;
    bool GetPermissionStatusInternal() const override { return _permitted; }
    void CancelAllNotificationsInternal() override;
    // Asks the desktop's notification service, at once.
    Task<> RequestAuthorization() override;

private:
    Subscription _showing;
    bool _permitted = false;
};

}  // namespace ZizoVuru::Scripts::Notifications

using ZizoVuru::Scripts::Notifications::ALocalNotificationsSystem;
