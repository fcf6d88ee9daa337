/*
 * Plans the game's reminders, one NotificationEntry per kind, each with its own save key for its
 * ids. Init waits for the first loaded company, then RegisterAll creates the entries and Common
 * plans them for the first time. From then on an event an entry listens to calls its Reschedule,
 * which withdraws that kind's notifications and lets its rule plan new ones from the current
 * state. Rules reckon in the game's clock; Schedule converts to the device's. The subscriptions of
 * all entries share one group held by the engine.
 */
#include "backend/notifications/NotificationsSystem.h"

#include "backend/time/TimeSystem.h"
#include "economy/boosters/Booster.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "events/company/TimedEventCompanyInstance.h"
#include "events/company/TimedEventCompanySettings.h"
#include "events/company/TimedEventCompanySystem.h"
#include "events/season/SeasonPassSystem.h"
#include "flow/GameFlowEvents.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/recurring/RecurringReward.h"
#include "store/StoreEvents.h"
#include "store/StoreItemSettings.h"
#include "store/items/RecurringStoreItem.h"
#include "ui/localization/Localize.h"

namespace ZizoVuru::Notifications {

DESCRIBE(NotificationsSystem) { type.Base<GameSystem>(); }

namespace {

struct ReminderSubscriptions {
    DisposableGroup disposables;
};

using Intervals = std::vector<TimeSpan>;

TimeSpan Hours(double hours) { return TimeSpan::FromHours(hours); }
TimeSpan Days(double days) { return TimeSpan::FromDays(days); }

Ref<AssemblyCompany> CurrentCompany() { return Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany(); }

// One notification per interval, each counted from the base and not from the one before: a base of
// 12:00 with 1 second and 6 hours gives 12:00:01 and 18:00.
void ScheduleEach(NotificationEntry& entry, DateTime base, const Intervals& intervals) {
    for (const TimeSpan& interval : intervals) entry.Schedule(base + interval);
}

// Plans for the first free box among the company's store items and then stops, even when that box
// has nothing to announce. With a chest due in two hours at 10:00, the reminders start at 12:00:01
// and go on at 18:00.
void FreeChest(NotificationEntry& entry, const Intervals& intervals) {
    const Ref<AssemblyCompany> company = CurrentCompany();
    const AssemblyCompanySettings* settings = company ? company->Settings() : nullptr;
    if (!settings || !settings->StoreItemsSettings) return;
    for (const auto& item : settings->StoreItemsSettings->GetStoreItems()) {
        const auto* freeBox = dynamic_cast<const FreeBoxItem*>(item.get());
        if (!freeBox) continue;
        const Ref<RecurringReward> reward = freeBox->GetRecurringReward();
        const std::optional<TimeSpan> next = reward ? reward->TimeToNextReward() : std::nullopt;
        // A chest that fell due while the game was away reads as a time gone by until its next tick counts it.
        // Its reminder has been shown by then; one scheduled in the past would show the same news again at once.
        if (next && *next > TimeSpan::Zero())
            ScheduleEach(entry, NotificationsSystem::DateTimeServer() + *next, intervals);
        return;
    }
}

void OfflineGain(NotificationEntry& entry, const Intervals& intervals) {
    // The base is the present moment, so each return to the game pushes the whole series back: the
    // reminders count from the last time the player was here.
    if (Systems::Get<AssemblySiteSystem>()->HaveIdleGain())
        ScheduleEach(entry, NotificationsSystem::DateTimeServer(), intervals);
}

void ProductionBoost(NotificationEntry& entry, const Intervals& intervals) {
    const Ref<AssemblyCompany> company = CurrentCompany();
    // A booster that has run out still has an end time, so the time left is checked first to avoid
    // a reminder in the past.
    if (company && company->GetBooster().TimeLeft() > TimeSpan::Zero())
        ScheduleEach(entry, company->GetBooster().EndTime(), intervals);
}

void SeasonPassStart(NotificationEntry& entry, const Intervals& intervals) {
    const auto& season = Systems::Get<SeasonPassSystem>()->CurrentInstance();
    // The moment announced is the end of the running season. Without a running season there is no
    // time to count from, and nothing is planned.
    if (season) ScheduleEach(entry, NotificationsSystem::DateTimeServer() + season->RemainingTimeToEnd(), intervals);
}

std::string EventStartKey(const Ref<AssemblyCompany>& company) {
    // The company's name completes the text key; without a company the bare prefix remains.
    return "notification_event_start_" + (company ? company->CompanyNameLoca() : std::string());
}

void EventStart(NotificationEntry& entry, const Intervals& intervals) {
    const auto& instance = Systems::Get<TimedEventCompanySystem>()->CurrentInstance();
    // Only an event that is known but has not begun passes. The keys are set before scheduling,
    // because Schedule reads them for each notification.
    if (!instance || instance->IsActive() || instance->IsFinished()) return;
    entry.UpdateLocalizationKeys("notification_event_start_title", EventStartKey(instance->CompanyTemplate()));
    ScheduleEach(entry, instance->Start(), intervals);
}

// Builds the rule for one warning before the event's end, with the hours copied into it because it
// outlives this call. With 30 hours left, the 24-hour warning comes in 6 hours and the 3-hour one
// in 27. With 10 hours left, only the 3-hour warning is planned, in 7 hours; the others would lie
// in the past.
NotificationEntry::Rule EventEndsIn(double hours) {
    return [hours](NotificationEntry& entry, const Intervals& intervals) {
        const auto& instance = Systems::Get<TimedEventCompanySystem>()->CurrentInstance();
        if (!instance || instance->RemainingTimeToEnd() <= Hours(hours)) return;
        ScheduleEach(entry, NotificationsSystem::DateTimeServer() + instance->RemainingTimeToEnd() - Hours(hours),
                     intervals);
    };
}

void NextEventStart(NotificationEntry& entry, const Intervals& intervals) {
    const Ref<TimedEventCompanySystem> events = Systems::Get<TimedEventCompanySystem>();
    const int next = events->GetNextEventId();
    const auto& current = events->CurrentInstance();
    // When the next event is already the current instance, EventStart announces it; planning it
    // here too would show the same start twice.
    if (current && next == current->Id()) return;
    entry.UpdateLocalizationKeys("notification_event_start_title", EventStartKey(events->GetCompanyTemplate(next)));
    ScheduleEach(entry, events->GetEventStartEndTimes(next).Start, intervals);
}

}  // namespace

// One kind

NotificationEntry::NotificationEntry(PrefsKeysEnum prefsKey, std::string titleKey, std::string textKey,
                                     DisposableGroup& disposables)
    : _collection(prefsKey),
      _titleKey(std::move(titleKey)),
      _textKey(std::move(textKey)),
      _commonDisposables(disposables) {
    // What the last run scheduled for this kind goes.
    _collection.LoadNotificationIds();
    // Cancelling works by local id, so ALocalNotificationsSystem must have reloaded its stored
    // notifications by now; it ignores an id it doesn't know.
    _collection.ClearNotifications();
}

NotificationEntry& NotificationEntry::AddInterval(std::vector<TimeSpan> intervals) {
    _intervals = std::move(intervals);
    return *this;
}

NotificationEntry& NotificationEntry::RegisterEvent(
    const std::function<Subscription(std::function<void()>)>& registration) {
    // The handler keeps the entry's address, so the entry must stay in place and alive for as long
    // as the shared group holds the subscription.
    _commonDisposables += registration([this] { Reschedule(); });
    return *this;
}

NotificationEntry& NotificationEntry::SetReschedule(Rule rule) {
    _rescheduleAction = std::move(rule);
    return *this;
}

NotificationEntry& NotificationEntry::UpdateLocalizationKeys(std::string titleKey, std::string textKey) {
    _titleKey = std::move(titleKey);
    _textKey = std::move(textKey);
    return *this;
}

// Clearing comes first, so repeated events don't pile up copies, and a rule that finds nothing to
// announce thereby withdraws what it planned before.
void NotificationEntry::Reschedule() {
    _collection.ClearNotifications();
    if (_rescheduleAction) _rescheduleAction(*this, _intervals);
}

void NotificationEntry::Schedule(DateTime when) {
    // The texts are translated here and reach the save as plain words, so a language change needs
    // a new Reschedule; Common subscribes every entry to it.
    _collection.ScheduleNotification(Localize::Text(_titleKey), Localize::Text(_textKey),
                                     Scripts::Notifications::OnThePhone(when));
}

// The system

DisposableGroup& NotificationsSystem::Disposables() { return Engine::Get<ReminderSubscriptions>().disposables; }

DateTime NotificationsSystem::DateTimeServer() { return Systems::Get<TimeSystem>()->GetCurrentTime(); }

void NotificationsSystem::Init() {
    DisposableGroup& disposables = Disposables();
    // A group that already holds something means Init has run, so a second call adds no second set
    // of listeners.
    if (!disposables.Empty()) return;
    disposables += EventsManager::AddSingleUsageListener<GameplayLoadedGameEvent>(
        [](const GameplayLoadedGameEvent&) { Systems::Get<NotificationsSystem>()->RegisterAll(); });
    disposables += Application::OnFocus([](bool focused) {
        // Only gaining the focus is passed on. The entries then plan again, since time has gone by
        // while the player was away.
        if (focused) EventsManager::SendEvent(ApplicationFocusedEvent{});
    });
}

NotificationEntry& NotificationsSystem::RegisterNotification(PrefsKeysEnum prefsKey, std::string titleKey,
                                                             std::string textKey) {
    // Each entry is allocated on its own, so its address holds when more are added: the handlers
    // and the chained calls below rely on it.
    return *_notifications.emplace_back(
        std::make_unique<NotificationEntry>(prefsKey, std::move(titleKey), std::move(textKey), Disposables()));
}

// The argument's chain runs before this call, so the entry already has its intervals, events and
// rule when Reschedule plans it for the first time.
NotificationEntry& NotificationsSystem::Common(NotificationEntry& entry) {
    entry.RegisterEvent<LanguageChangedGameEvent>().RegisterEvent<ApplicationFocusedEvent>();
    entry.Reschedule();
    return entry;
}

void NotificationsSystem::RegisterAll() {
    // The claim of a store item is listened to because it moves the chest's next due time. The
    // first interval announces the chest as it falls due, the rest remind a player who stays away,
    // up to 180 days.
    Common(RegisterNotification(PrefsKeysEnum::FreeBoxNotification, "notification_freechest_reminder_title",
                                "notification_freechest_reminder")
               .AddInterval({TimeSpan::FromSeconds(1), Hours(6), Hours(24), Days(2), Days(4), Days(7), Days(14),
                             Days(30), Days(60), Days(180)})
               .RegisterEvent<StoreItemClaimedGameEvent>()
               .SetReschedule(FreeChest));
    Common(RegisterNotification(PrefsKeysEnum::OfflineGainReachedNotification,
                                "notification_offlinegain_reminder_title", "notification_offlinegain_reminder")
               .AddInterval({Hours(24), Days(2), Days(4), Days(7), Days(14), Days(30), Days(60), Days(180)})
               .SetReschedule(OfflineGain));
    // Activating a booster moves its end, so the old reminder has to be replaced.
    Common(RegisterNotification(PrefsKeysEnum::ProductionBoostNotification, "notification_productionboost_title",
                                "notification_productionboost")
               .RegisterEvent<BoosterActivatedGameEvent>()
               .SetReschedule(ProductionBoost));
    Common(RegisterNotification(PrefsKeysEnum::SeasonPassStartNotification, "notification_seasonpass_title",
                                "notification_seasonpass")
               .SetReschedule(SeasonPassStart));

    const int requiredRank = GameSettings::GetSetting<TimedEventCompanySettings>()->RequiredRank();
    const Ref<AssemblyCompany> company = CurrentCompany();
    // Event reminders wait until the player's company has the rank that events require. With no
    // company loaded the rank can't be read, and that counts as not reached.
    if (company && company->PrestigeLevel() >= requiredRank) return RegisterEventNotifications();
    auto waiting = std::make_shared<Subscription>();
    *waiting = EventsManager::AddListener<PrestigeIncreasedGameEvent>(
        [this, waiting, requiredRank](const PrestigeIncreasedGameEvent& rankUp) {
            if (rankUp.PrestigeLevel < requiredRank) return;
            waiting->Dispose();
            RegisterEventNotifications();
        });
    Disposables() += std::move(*waiting);
}

void NotificationsSystem::RegisterEventNotifications() {
    if (!Systems::Get<TimedEventCompanySystem>()->HasAnyEventCompanies()) return;
    using Changed = TimedEventInstanceChangedGameEvent<TimedEventCompanyInstance>;
    // The text key is only a prefix here; the rule puts the event company's key in its place
    // before it schedules.
    Common(RegisterNotification(PrefsKeysEnum::CompanyCurrentEventStartNotification, "notification_event_start_title",
                                "notification_event_start_")
               .RegisterEvent<Changed>()
               .SetReschedule(EventStart));
    // Each warning has its own save key, so rescheduling one cancels only its own notification and
    // leaves the other two pending.
    for (const auto& [key, hours, text] :
         {std::tuple{PrefsKeysEnum::CompanyCurrentEventEndNotification_24h, 24.0, "notification_event_end_24h"},
          std::tuple{PrefsKeysEnum::CompanyCurrentEventEndNotification_12h, 12.0, "notification_event_end_12h"},
          std::tuple{PrefsKeysEnum::CompanyCurrentEventEndNotification_3h, 3.0, "notification_event_end_3h"}})
        Common(RegisterNotification(key, "notification_event_end_title", text)
                   .RegisterEvent<Changed>()
                   .SetReschedule(EventEndsIn(hours)));
    // Listens to the same change as the current event's entries, because a new instance also
    // changes which event comes next.
    Common(RegisterNotification(PrefsKeysEnum::CompanyNextEventStartNotification, "notification_event_start_title",
                                "notification_event_start_")
               .RegisterEvent<Changed>()
               .SetReschedule(NextEventStart));
}

}  // namespace ZizoVuru::Notifications
