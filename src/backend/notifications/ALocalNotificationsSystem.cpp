/*
 * Keeps three records of the pending notifications in step: the list, the map from local to system
 * ids, and the JSON text in the save. TrySchedule and CancelNotification change all three and call
 * the platform's internal methods for the device's part. Start-up and a change of language both go
 * through ReloadNotifications, which cancels everything and schedules the stored entries anew.
 * NotificationsCollection sits on top and holds only local ids, so its calls go through the
 * system. The desktop version hands its notifications to LocalNotifications and polls it on a
 * timer for those that fell due.
 */
#include "backend/notifications/ALocalNotificationsSystem.h"

#include <fmt/format.h>

#include "backend/time/TimeSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/JsonMapping.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "platform/notifications/LocalNotifications.h"
#include "save/SaveSystem.h"
#include "ui/localization/Localize.h"

namespace ZizoVuru::Scripts::Notifications {

DESCRIBE(NotificationData) {
    type.Field("fireDate", &NotificationData::fireDate)
        .Field("title", &NotificationData::title)
        .Field("text", &NotificationData::text)
        .Field("localId", &NotificationData::localId)
        .Field("systemId", &NotificationData::systemId);
}
DESCRIBE(ALocalNotificationsSystem) { type.Base<GameSystem>(); }
DESCRIBE(DesktopNotificationsSystem) { type.Base<ALocalNotificationsSystem>(); }

namespace {

void Trace(std::string_view message) { BridgeLog::Log(message, LogMessageType::NOTIFICATIONS); }
Ref<SaveSystem> Save() { return Systems::Get<SaveSystem>(); }

}  // namespace

std::string NotificationData::ToString() const {
    return fmt::format("{} - {} {} - {}:{}", fireDate.AsDateTime().ToString(), localId, systemId,
                       Localize::TextOrItself(title), Localize::TextOrItself(text));
}

// The reload schedules through TrySchedule, which asks for the permission, so a platform must know
// its permission before this runs.
void ALocalNotificationsSystem::AwakeSystem() {
    ClearNotificationBadge();
    ReloadNotifications();
    EventsManager::AddListener<LanguageChangedGameEvent>(
        [this](const LanguageChangedGameEvent&) { ReloadNotifications(); }, _disposables);
}

void ALocalNotificationsSystem::RemoveSystem() {
    SaveNotificationData();
    _disposables.Dispose();
}

// Both the player's switch and the device must agree. A save without the key counts as switched
// on, since the value starts at 1.
bool ALocalNotificationsSystem::NotificationsStatus() const {
    int enabled = 1;
    Save()->LoadInt(PrefsKeysEnum::NotificationsEnabled, enabled, 1);
    return enabled == 1 && GetPermissionStatusInternal();
}

// Writes the switch alone: the next TrySchedule reads it, while notifications already pending stay
// as they are.
void ALocalNotificationsSystem::SetNotificationsStatus(bool enabled) {
    Save()->SaveInt(PrefsKeysEnum::NotificationsEnabled, PrefsTypeEnum::Notifications, enabled ? 1 : 0);
}

std::string ALocalNotificationsSystem::TrySchedule(std::string title, std::string text, DateTime fireTime,
                                                   const std::string& previousId) {
    if (!NotificationsStatus()) return "";
    const std::string shownTitle = Localize::TextOrItself(title);
    const std::string shownText = Localize::TextOrItself(text);
    const SerializableDateTime when(fireTime);
    // The parts are not padded: title "Test" due at 14:07:09 gives an id that ends in "_14_7_9".
    // Two requests with the same title and the same second therefore share one id.
    const std::string localId = fmt::format("{}_{}_{}_{}_{}_{}_{}", shownTitle, when.year, when.month, when.day,
                                            when.hour, when.minute, when.second);
    const std::string systemId = ScheduleLocalNotificationInternal(shownTitle, shownText, fireTime, previousId);
    Trace(fmt::format("Schedule local notification. ID: {}. Fire Time: {}.{:02}.{} {}::{:02}:{:02}", systemId, when.day,
                      when.month, when.year, when.hour, when.minute, when.second));
    // A request with a known id replaces the earlier one. The map still holds the old system id
    // here, so the cancel reaches the old notification, and the new id must be written only
    // afterwards.
    if (_localToSystemId.contains(localId)) CancelNotification(localId);
    _localToSystemId[localId] = systemId;
    // Title and text are stored as they came in, not as translated, so that a reload can translate
    // the keys into the new language.
    _notificationsData.push_back({when, std::move(title), std::move(text), localId, systemId});
    SaveNotificationData();
    return localId;
}

// An unknown id is ignored, so callers may cancel one that has already been cancelled. The device
// is told first, while the map entry that holds the system id still exists.
void ALocalNotificationsSystem::CancelNotification(const std::string& localId) {
    const auto mapped = _localToSystemId.find(localId);
    if (mapped == _localToSystemId.end()) return;
    CancelNotificationInternal(mapped->second);
    Trace("Cancel notification " + mapped->second);
    _localToSystemId.erase(mapped);
    std::erase_if(_notificationsData, [&](const NotificationData& data) { return data.localId == localId; });
    SaveNotificationData();
}

// The save is not written here. A caller that wants the stored list emptied too calls
// SaveNotificationData afterwards.
void ALocalNotificationsSystem::CancelAllNotifications() {
    Trace("Cancel all notifications");
    CancelAllNotificationsInternal();
    _localToSystemId.clear();
    _notificationsData.clear();
}

// Works from the save and not from memory, so the same steps serve a fresh start, when the list is
// still empty. The old system id goes along for platforms that use it; the desktop ignores it.
void ALocalNotificationsSystem::ReloadNotifications() {
    const std::vector<NotificationData> stored = LoadNotificationData();
    CancelAllNotifications();
    const DateTime now = DateTime::Now();
    for (const NotificationData& data : stored)
        if (data.fireDate.AsDateTime() > now)
            TrySchedule(data.title, data.text, data.fireDate.AsDateTime(), data.systemId);
}

std::vector<NotificationData> ALocalNotificationsSystem::LoadNotificationData() const {
    std::string stored;
    std::vector<NotificationData> list;
    if (!Save()->LoadString(PrefsKeysEnum::NotificationsData, stored) || stored.empty()) return list;
    try {
        FromJsonText(stored, list);
    } catch (const std::exception& error) {
        BridgeLog::LogWarning(fmt::format("The stored notifications are dropped: {}", error.what()),
                              LogMessageType::NOTIFICATIONS);
        // Set aside before the key is cleared, while the unreadable text is still there. The empty
        // result also discards whatever was parsed before the error.
        Save()->SetAsideUnreadable(PrefsKeysEnum::NotificationsData, error);
        Save()->ClearKey(PrefsKeysEnum::NotificationsData);
        return {};
    }
    const DateTime now = DateTime::Now();
    std::erase_if(list, [&](const NotificationData& data) { return data.fireDate.AsDateTime() < now; });
    return list;
}

void ALocalNotificationsSystem::SaveNotificationData() const {
    Save()->SaveString(PrefsKeysEnum::NotificationsData, PrefsTypeEnum::Notifications, ToJsonText(_notificationsData));
}

// Example: with the game's clock at 10:00 and the device's at 12:00 UTC, the difference is two
// hours. A notification due at 11:00 game time becomes 13:00 UTC, which is then turned into the
// device's time zone.
DateTime OnThePhone(DateTime gameTime) {
    return (gameTime + (DateTime::UtcNow() - Systems::Get<TimeSystem>()->GetCurrentTime())).ToLocalTime();
}

// A kind's ids

NotificationsCollection::NotificationsCollection(PrefsKeysEnum notificationsCollectionKey)
    : _notificationsCollectionKey(notificationsCollectionKey) {}

void NotificationsCollection::LoadNotificationIds() {
    _notificationIds.clear();
    std::string stored;
    if (!Save()->LoadString(_notificationsCollectionKey, stored)) return;
    // Reads what SaveNotificationIds writes, each id followed by a semicolon. "a;;b" gives "a" and
    // "b": the empty piece is skipped, and the last one needs no semicolon because a failed find
    // is cut to the text's length.
    for (std::size_t start = 0; start < stored.size();) {
        const std::size_t end = std::min(stored.find(';', start), stored.size());
        if (end > start) _notificationIds.push_back(stored.substr(start, end - start));
        start = end + 1;
    }
}

void NotificationsCollection::ScheduleNotification(const std::string& title, const std::string& text,
                                                   DateTime fireTime) {
    const std::string id = Systems::Get<ALocalNotificationsSystem>()->TrySchedule(title, text, fireTime, "");
    // An empty id means that notifications are off or not permitted, so there is nothing to
    // remember.
    if (id.empty()) return;
    _notificationIds.push_back(id);
    SaveNotificationIds();
}

void NotificationsCollection::SaveNotificationIds() const {
    std::string text;
    for (const std::string& id : _notificationIds) text += id + ";";
    Save()->SaveString(_notificationsCollectionKey, PrefsTypeEnum::Notifications, text);
}

// Ids the system no longer knows are passed over by CancelNotification. The emptied list is saved
// at once, so the next start doesn't load them again.
void NotificationsCollection::ClearNotifications() {
    const Ref<ALocalNotificationsSystem> system = Systems::Get<ALocalNotificationsSystem>();
    for (const std::string& id : _notificationIds)
        if (!id.empty()) system->CancelNotification(id);
    _notificationIds.clear();
    SaveNotificationIds();
}

// The desktop

void DesktopNotificationsSystem::AwakeSystem() {
    // The answer comes at once, and the pending notifications are only scheduled again where they can show.
    RequestAuthorization().Forget();
    ALocalNotificationsSystem::AwakeSystem();
    // Before anything falls due: a notification on a channel that is not registered is dropped.
    LocalNotifications::RegisterChannel({.id = std::string(channelId),
                                         .name = "Default Channel",
                                         .description = "Generic notifications",
                                         .importance = LocalNotifications::Importance::Default});
    // The subscription is kept in a member so that RemoveSystem can stop the polling before the
    // base class saves and lets go.
    _showing = Observables::Interval(CheckSeconds).Subscribe([] { LocalNotifications::ShowDue(); });
}

void DesktopNotificationsSystem::RemoveSystem() {
    _showing.Dispose();
    ALocalNotificationsSystem::RemoveSystem();
}

std::string DesktopNotificationsSystem::ScheduleLocalNotificationInternal(const std::string& title,
                                                                          const std::string& text, DateTime fireTime,
                                                                          const std::string&) {
    // The fire time is converted to UTC first, because Unix seconds count from a UTC moment. The
    // number that Schedule returns becomes the system id as text, and CancelNotificationInternal
    // reads it back.
    const auto fireUnix = static_cast<double>(fireTime.ToUniversalTime().ToUnixSeconds());
    return std::to_string(LocalNotifications::Schedule(std::string(channelId), title, text, fireUnix));
}

void DesktopNotificationsSystem::CancelNotificationInternal(const std::string& systemId) {
    int id = 0;
    // from_chars reports a failure instead of throwing, so an id that doesn't start with a number,
    // or is too large for an int, cancels nothing.
    if (std::from_chars(systemId.data(), systemId.data() + systemId.size(), id).ec == std::errc())
        LocalNotifications::Cancel(id);
}

Task<> DesktopNotificationsSystem::RequestAuthorization() {
    _permitted = LocalNotifications::Reachable();
    if (!_permitted) Trace("No notification service answers: reminders stay off");
    return Task<>::Completed();
}

void DesktopNotificationsSystem::CancelAllNotificationsInternal() { LocalNotifications::CancelAll(); }

}  // namespace ZizoVuru::Scripts::Notifications
