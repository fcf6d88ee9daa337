/*
 * Turns objectives, season levels and visits to event companies into analytics events, and keeps a
 * saved record for each tracked objective with its start, online seconds and sessions. A common
 * base listens for objectives that start or complete and tells the list of records when the
 * company changes, since that decides whether online time runs. The mission, rank and season
 * groups build on it and choose what they track and send; the group that counts event entries
 * stands apart. Saved text must be loaded before Initialize, which counts the run as a session,
 * and time is banked before it is written.
 */
#include "analytics/groups/ObjectiveEventsGroups.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsSystem.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/groups/GroupFacts.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Enum.h"
#include "events/SerializableDateTime.h"
#include "events/company/TimedEventCompanySystem.h"
#include "events/season/SeasonPassInstance.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/values/BigValue.h"
#include "rewards/objectives/Objective.h"
#include "rewards/objectives/ObjectivesCollection.h"

namespace Analytics {

namespace {

using GroupFacts::CurrentCompany;
using SimplifiedAnalyticsUtils::TimeSpanToInterval;

// To the second, as the save keeps it.
DateTime WholeSeconds(DateTime time) { return time - TimeSpan::FromTicks(time.Ticks() % TimeSpan::TicksPerSecond); }

// ISO 8601 with the local offset.
std::string LocalIsoText(DateTime local) {
    // The offset is the local time less the same instant in UTC, so it is negative west of
    // Greenwich.
    const TimeSpan offset = local - local.ToUniversalTime();
    const std::int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    // The sign is printed on its own, so the division must work on a positive number: -210 minutes
    // becomes 210, then 3 and 30, and is written as "-03:30". Dividing -210 itself would put a
    // minus into both parts.
    const std::int64_t whole = minutes < 0 ? -minutes : minutes;
    return fmt::format("{}{}{:02}:{:02}", local.ToIsoString(), minutes < 0 ? '-' : '+', whole / 60, whole % 60);
}

std::string TypeName(const Objective& objective) { return Enum::Name(objective.ObjectiveType()); }

// Objective ids of event companies hold the event company's name.
bool IsEventObjective(const std::string& id) {
    // The company's name may stand anywhere in the id. Companies with an empty name are passed
    // over, because an empty text is found in every id and would turn all objectives into event
    // objectives.
    for (const auto& company : GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetAllCompanies())
        if (company && company->IsEvent() && !company->Name().empty() && id.find(company->Name()) != std::string::npos)
            return true;
    return false;
}

}  // namespace

// Moves the seconds since the start mark into the total and sets the mark to now, so it can be
// called as often as needed: calls at 40 and 100 seconds add 40 and then 60.
void TrackedObjective::Bank() {
    const DateTime now = DateTime::Now();
    onlineTime += GroupFacts::Since(onlineTimerStartTime).TotalSeconds();
    onlineTimerStartTime = now;
}

// Null when the id is not tracked. The pointer leads into the list itself, so it must not be used
// after an Add, a Remove or a FromJson.
TrackedObjective* TrackedObjectives::Find(const std::string& id) {
    const auto found = std::ranges::find(_items, id, &std::pair<std::string, TrackedObjective>::first);
    return found == _items.end() ? nullptr : &found->second;
}

// Does not look for an existing record, so callers check with Find or remove the old one first.
// The new record goes to the end of the list, where the season group looks for the mission tracked
// last.
TrackedObjective& TrackedObjectives::Add(const std::string& id) {
    TrackedObjective item;
    // The fraction of a second is cut off at once, so the start is the same before and after a
    // save and reload.
    item.objectiveStartTime = WholeSeconds(item.objectiveStartTime);
    return _items.emplace_back(id, item).second;
}

// An id that is not tracked changes nothing.
void TrackedObjectives::Remove(const std::string& id) {
    std::erase_if(_items, [&id](const auto& item) { return item.first == id; });
}

// Runs once per start of a group, over the records restored from the save. The saved start marks
// come from an earlier run, so they are set to now; otherwise the time the game was closed would
// count as online time.
void TrackedObjectives::StartSession() {
    for (auto& [id, item] : _items) {
        ++item.numberOfSessions;
        item.onlineTimerStartTime = DateTime::Now();
    }
}

void TrackedObjectives::EnterCompany(bool isEvent) {
    // The time up to the entry into an event company is banked once. Where only main companies count, the time then
    // stands still until a main company is current again.
    if (_countsEventCompanies || (isEvent && !_inEventCompany)) Bank();
    // Set after the banking above, because Bank returns early once the flag says that an event
    // company is current and those do not count. Set earlier, it would lose the time played up to
    // the entry.
    _inEventCompany = isEvent;
    // The marks move even when nothing was banked. That drops the time spent in an event company
    // that does not count, so it is not added on the return to a main company.
    for (auto& [id, item] : _items) item.onlineTimerStartTime = DateTime::Now();
}

void TrackedObjectives::Bank() {
    // The clock stands still here, so a save made during such an event adds nothing to the totals.
    if (_inEventCompany && !_countsEventCompanies) return;
    for (auto& [id, item] : _items) item.Bank();
}

// Each record is written under its objective's id, so the ids in the list have to be unique: a
// repeated one would replace the earlier entry. Seconds since the start mark are not in the saved
// total, so callers bank first.
StoredJson::Json TrackedObjectives::ToJson(const Keys& keys) const {
    StoredJson::Json json = StoredJson::Json::object();
    for (const auto& [id, item] : _items)
        json[id] = StoredJson::Json{{keys.onlineTimerStart, LocalIsoText(item.onlineTimerStartTime)},
                                    {keys.objectiveStart, StoredJson::FromDate(item.objectiveStartTime)},
                                    {keys.onlineTime, item.onlineTime},
                                    {keys.sessions, item.numberOfSessions}};
    return json;
}

void TrackedObjectives::FromJson(const StoredJson::Json& json, const Keys& keys) {
    if (!json.is_object()) throw std::runtime_error("the objectives are no object");
    // The records are gathered apart and swapped in at the end. If any entry throws, the list that
    // was there before stays complete.
    std::vector<std::pair<std::string, TrackedObjective>> items;
    for (const auto& [id, value] : json.items()) {
        if (!value.is_object()) throw std::runtime_error("an objective is no object");
        TrackedObjective item;
        // The measurement restarts at every run, so a start that cannot be read costs nothing.
        if (const auto* start = StoredJson::Find(value, keys.onlineTimerStart); start && start->is_string())
            item.onlineTimerStartTime =
                DateTime::TryParse(start->get<std::string>(), DateTime::Zone::ToLocal).value_or(DateTime::Now());
        // Without a stored start the record keeps the one it was made with.
        if (const auto* start = StoredJson::Find(value, keys.objectiveStart))
            item.objectiveStartTime = StoredJson::ToDate(*start);
        item.onlineTime = StoredJson::Double(value, keys.onlineTime);
        item.numberOfSessions = StoredJson::Int(value, keys.sessions, 1);
        items.emplace_back(id, item);
    }
    _items = std::move(items);
}

namespace {

// The same keys write and read the save. A changed spelling would no longer find the values
// already stored on devices, and the two sets differ only because their groups save under
// different names.
constexpr TrackedObjectives::Keys MissionKeys{"onlineTimerStartTime", "startTime", "onlineTime", "numSessions"};
constexpr TrackedObjectives::Keys ItemKeys{"OnlineTimerStartTime", "ObjectiveStartTime", "OnlineTime",
                                           "NumberOfSessions"};

// Two moments belong to the same event when they give the same event id. Both ids are worked out
// with the week's start and end as they are set now, so the comparison does not depend on what was
// set when the objective began.
bool SameEvent(DateTime startedAt) {
    const Ref<TimedEventCompanySystem> events = Systems::Get<TimedEventCompanySystem>();
    const TimeSpan start = events->StartWeekTime(), end = events->EndWeekTime();
    return TimedEventCompanySystem::CalculateEventId(DateTime::Now(), start, end) ==
           TimedEventCompanySystem::CalculateEventId(startedAt, start, end);
}

}  // namespace

void ObjectiveFollowingGroup::Initialize() {
    SubscribeToEventsSystem<AssemblyCompanyChangedGameEvent>([this] { FollowCurrentCompany(); });
    // Comes before the company is followed, because entering a company may bank time. With the
    // marks still from the last run, that would add all the hours in between. A later change of
    // company does not come through here, so it raises no session count.
    _objectives.StartSession();
    FollowCurrentCompany();
}

void ObjectiveFollowingGroup::FollowCurrentCompany() {
    // Clears the listeners of the previous call first; otherwise each change of company would add
    // another pair and every objective would be handled several times.
    _companyDisposables.Clear();
    EventsManager::AddListener<Objective::CompleteGameEvent>(
        [this](const Objective::CompleteGameEvent& event) {
            // An event without an objective is ignored, so the handlers can take a reference.
            if (event.Objective) OnCompleted(*event.Objective);
        },
        _companyDisposables);
    EventsManager::AddListener<Objective::StartedGameEvent>(
        [this](const Objective::StartedGameEvent& event) {
            if (event.Objective) OnStarted(*event.Objective);
        },
        _companyDisposables);
    const Ref<AssemblyCompany> company = CurrentCompany();
    // The objective listeners are already in place at this point, so objectives are heard even
    // while no company is loaded; only the time marks and the hook for derived groups wait.
    if (!company) return;
    // The records are told of the new company before the derived group is.
    _objectives.EnterCompany(company->IsEvent());
    OnCompanyChanged(company);
}

void ObjectiveFollowingGroup::Dispose() {
    IEventsGroup::Dispose();
    // The listeners capture this object and sit in a separate group, so they have to go with it.
    _companyDisposables.Clear();
}

void MissionsEventsGroup::OnStarted(const Objective& objective) {
    // Refers to the objective's own text and not to the one in the record, so it stays valid when
    // the record is removed below.
    const std::string& id = objective.ObjectiveId;
    const TrackedObjective* record = _objectives.Find(id);
    if (IsEventObjective(id)) {
        // An event's objective comes back with each week's event: a record of an earlier week starts afresh.
        if (record && SameEvent(record->objectiveStartTime)) return;
        // Harmless when there was no record. After this line the pointer from Find may no longer
        // be used.
        _objectives.Remove(id);
    } else if (record) {
        // Records stay in the list after completion, so an objective of the main company reports
        // its start once, however often the game starts it again.
        return;
    }
    _objectives.Add(id);
    // A start has no durations to tell, so no record is passed.
    Report(true, id, nullptr);
}

void MissionsEventsGroup::OnCompleted(const Objective& objective) {
    const TrackedObjective* record = _objectives.Find(objective.ObjectiveId);
    // Brings the online time up to this moment before the report reads it. Banking changes the
    // records in place, so the pointer stays valid.
    if (record) _objectives.Bank();
    // An objective that was never tracked still reports its end, only without times and sessions.
    Report(false, objective.ObjectiveId, record);
}

void MissionsEventsGroup::Report(bool start, const std::string& id, const TrackedObjective* record) {
    AnalyticsParameters parameters{
        {"action", std::string(start ? "start" : "end")},
        {"mission_id", id},
        {"factory_name", GroupFacts::CompanyNameKey()},
        {"first_launch_version", GroupFacts::FirstLaunchVersion()},
        {"is_player_subscriber", SimplifiedAnalyticsUtils::GetIsPlayerSubscriber()},
    };
    if (!start && record) {
        // The first figure is all the device time since the start, the second only the time
        // played. A mission begun at 10:00 and finished at 12:00 with 30 minutes of play is sent
        // as two hours and half an hour.
        parameters.emplace_back("total_time_to_completion",
                                TimeSpanToInterval(GroupFacts::Since(record->objectiveStartTime)));
        parameters.emplace_back("total_online_time_to_completion",
                                TimeSpanToInterval(TimeSpan::FromSeconds(record->onlineTime)));
        parameters.emplace_back("num_of_sessions_to_complete", std::int64_t{record->numberOfSessions});
    }
    AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "mission", GroupFacts::Standard().Merge(parameters));
}

std::string MissionsEventsGroup::Serialize() {
    // Without this the time since the last banking would be missing from the save, as loading
    // restarts the marks.
    _objectives.Bank();
    return _objectives.ToJson(MissionKeys).dump();
}

void MissionsEventsGroup::Deserialize(std::string_view text) {
    _objectives.FromJson(StoredJson::ParseObject(text), MissionKeys);
}

void EventCompanyEnteredGameEvent::Initialize() {
    SubscribeToEventsSystem<AssemblyCompanyChangedGameEvent>([this] { OnCompanyChanged(); });
    SubscribeToEventsSystem<PrestigeIncreasedGameEvent>([this](const PrestigeIncreasedGameEvent& event) {
        // Only the main company's rank is kept, for use in the event below; a rank-up in an event
        // company must not replace it.
        if (event.Company && !event.Company->IsEvent()) _mainCompanyPrestige = event.PrestigeLevel;
    });
    // A run that starts inside an event company counts as an entry too, although no change of
    // company is announced.
    OnCompanyChanged();
}

void EventCompanyEnteredGameEvent::OnCompanyChanged() {
    const Ref<AssemblyCompany> company = CurrentCompany();
    if (!company) return;
    if (!company->IsEvent()) {
        // While an event company is current the main one cannot be asked, so its rank is
        // remembered here.
        _mainCompanyPrestige = company->PrestigeLevel();
        return;
    }
    // Compares with the event entered last, so it has to come before that name is replaced.
    // Entering events A, A and B gives 1, 2 and 1, while the total goes 1, 2, 3. Before the first
    // event there is no name, which equals none, so the count starts at 1.
    _currentEventSessions = _lastEventName == company->CompanyNameLoca() ? _currentEventSessions + 1 : 1;
    ++_totalEventSessions;
    _lastEventName = company->CompanyNameLoca();
    StandardParameters& standard = GroupFacts::Standard();
    AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "event_start",
                              AnalyticsParameters{
                                  {"event_name", company->CompanyNameLoca()},
                                  {"event_entry_number_current_event", std::int64_t{_currentEventSessions}},
                                  {"event_entry_number_all_events", std::int64_t{_totalEventSessions}},
                                  {"player_rank", std::int64_t{_mainCompanyPrestige}},
                                  {"player_rank_event", std::int64_t{company->PrestigeLevel()}},
                                  {"balance_gold", GroupFacts::Gold()},
                                  {"balance_ranking_points_event", std::int64_t{company->Trophies.Value()}},
                                  {"balance_research_points_event", std::int64_t{company->ResearchPoints.Value()}},
                                  {"balance_coins_event", RoundToVisible(company->SoftCurrency.Value().mainValue)},
                                  {"total_ads_watched", std::int64_t{standard.TotalAds()}},
                                  {"total_sessions_in_game", std::int64_t{standard.TotalSessions()}},
                                  {std::string(StandardParameters::TotalTimeInGame_NameString),
                                   TimeSpanToInterval(standard.MainCompanyTimer().GetTimeSpan() +
                                                      standard.EventCompanyTimer().GetTimeSpan())},
                                  {"ab_test", SimplifiedAnalyticsUtils::GetTestConfigurationString()},
                              });
}

std::string EventCompanyEnteredGameEvent::Serialize() {
    StoredJson::Json json{{"totalEventSessions", _totalEventSessions}, {"currentEventSessions", _currentEventSessions}};
    // Written as null until a first event has been entered.
    json["lastEventName"] = _lastEventName ? StoredJson::Json(*_lastEventName) : StoredJson::Json();
    return json.dump();
}

void EventCompanyEnteredGameEvent::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    // All three values are read before any member changes, so a text that throws leaves the
    // counters as they were.
    const int total = StoredJson::Int(json, "totalEventSessions");
    const int current = StoredJson::Int(json, "currentEventSessions");
    std::optional<std::string> last;
    if (const auto* name = StoredJson::Find(json, "lastEventName")) last = name->get<std::string>();
    _totalEventSessions = total;
    _currentEventSessions = current;
    _lastEventName = std::move(last);
}

namespace {

AnalyticsParameters EndParameters(const TrackedObjective& item) {
    return {
        {"time_to_complete", TimeSpanToInterval(GroupFacts::Since(item.objectiveStartTime))},
        {"online_time_to_complete", TimeSpanToInterval(TimeSpan::FromSeconds(item.onlineTime))},
        {"sessions_to_complete", std::int64_t{item.numberOfSessions}},
    };
}

}  // namespace

void RankObjectiveEventsGroupV2::OnCompanyChanged(const Ref<AssemblyCompany>& company) {
    // Keeps the last main company while an event company is current, because the rank objectives
    // are looked up in its settings. It stays null until a main company has been current.
    if (!company->IsEvent()) _company = company;
}

void RankObjectiveEventsGroupV2::OnStarted(const Objective& objective) {
    // An exception here ends in the log and does not reach the code that started the objective.
    try {
        const std::string& id = objective.ObjectiveId;
        // A record is kept after completion, so a second start of the same objective sends
        // nothing.
        if (_objectives.Find(id)) return;
        if (!_company) throw std::runtime_error("no main company has been current");
        const AssemblyCompanySettings* settings =
            GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetSettings(_company->Name());
        if (!settings || !settings->Objectives) return;
        // Only objectives listed for the main company's present rank are tracked; those of events
        // or the season pass are not in that list and leave here.
        const auto rank = settings->Objectives->GetRankObjectives(_company->PrestigeLevelIndex());
        if (!rank || !rank->Contains(id)) return;
        // Tracked before the event is sent: if sending throws, the record stays, and a later start
        // does not send the event again.
        _objectives.Add(id);
        AnalyticsSystem::LogEvent(
            AnalyticsType::Firebase, "rank_objective_start_event",
            AnalyticsSystem::RefreshUserProperties({{"objective_id", id}, {"objective_type", TypeName(objective)}}));
    } catch (const std::exception& error) {
        BridgeLog::Log(fmt::format("Catch Exception: {}", error.what()), LogMessageType::ANALYTICS);
    }
}

void RankObjectiveEventsGroupV2::OnCompleted(const Objective& objective) {
    const TrackedObjective* item = _objectives.Find(objective.ObjectiveId);
    // Completions of objectives that this group never tracked are dropped, so an end is sent only
    // for an objective with a record.
    if (!item) return;
    AnalyticsParameters parameters{{"objective_id", objective.ObjectiveId}, {"objective_type", TypeName(objective)}};
    AddDistinct(parameters, EndParameters(*item));
    AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "rank_objective_end_event",
                              AnalyticsSystem::RefreshUserProperties(parameters));
}

std::string RankObjectiveEventsGroupV2::Serialize() {
    _objectives.Bank();
    return StoredJson::Json{{"currentObjectives", _objectives.ToJson(ItemKeys)}}.dump();
}

void RankObjectiveEventsGroupV2::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    // A save without this key leaves the list unchanged.
    if (const auto* objectives = StoredJson::Find(json, "currentObjectives"))
        _objectives.FromJson(*objectives, ItemKeys);
}

namespace {

std::int64_t SeasonId() {
    const auto season = Systems::Get<SeasonPassSystem>()->GetCurrentOrNextEventInstance();
    // The callers run this inside their try blocks, so without a season the event is not sent and
    // the reason is logged.
    if (!season) throw std::runtime_error("there is no season");
    return season->Id();
}

}  // namespace

void SeasonPassEventsGroupV2::Initialize() {
    // The override replaces the base method, so the base has to be called for the sessions and the
    // objective listeners. The level listener below is not part of the company's group and stays
    // through changes of company.
    ObjectiveFollowingGroup::Initialize();
    SubscribeToEventsSystem<SeasonTierLevelUpGameEvent>([this](const SeasonTierLevelUpGameEvent& event) {
        OnLevelUp(event.Level, event.IsAvailableThroughGoldPurchase);
    });
}

void SeasonPassEventsGroupV2::OnStarted(const Objective& objective) {
    try {
        const std::string& id = objective.ObjectiveId;
        if (_objectives.Find(id)) return;
        const auto& missions = SeasonPassSystem::Settings().Objectives();
        // An objective belongs to the season when its id equals that of a mission in the season's
        // settings. Entries that have no objective made are skipped.
        if (std::ranges::none_of(missions, [&id](const ObjectiveData& mission) {
                const auto& made = mission.GetObjective();
                return made && made->ObjectiveId == id;
            }))
            return;
        // The record is added before the season's id is asked for, so the mission is tracked even
        // if there is no season and the start event fails.
        _objectives.Add(id);
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "season_mission_start_event",
                                  AnalyticsSystem::RefreshUserProperties({
                                      {"season_id", SeasonId()},
                                      {"mission_id", id},
                                      {"mission_type", TypeName(objective)},
                                  }));
    } catch (const std::exception& error) {
        BridgeLog::Log(fmt::format("Catch Exception: {}", error.what()), LogMessageType::ANALYTICS);
    }
}

void SeasonPassEventsGroupV2::OnCompleted(const Objective& objective) {
    const TrackedObjective* item = _objectives.Find(objective.ObjectiveId);
    if (!item) return;
    try {
        AnalyticsParameters parameters{
            {"season_id", SeasonId()},
            {"mission_id", objective.ObjectiveId},
            // Here the kind goes as its number.
            {"mission_type", std::int64_t{static_cast<int>(objective.ObjectiveType())}},
        };
        AddDistinct(parameters, EndParameters(*item));
        parameters.emplace_back("battle_tokens_gained",
                                std::int64_t{Systems::Get<SeasonPassSystem>()->Medals().Value()});
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "season_mission_end_event",
                                  AnalyticsSystem::RefreshUserProperties(parameters));
    } catch (const std::exception& error) {
        BridgeLog::Log(fmt::format("Catch Exception: {}", error.what()), LogMessageType::ANALYTICS);
    }
}

void SeasonPassEventsGroupV2::OnLevelUp(int level, bool bought) {
    // A level is sent only when it is higher than the last one: 3, 3 and 5 send 3 and 5. The level
    // is in the save, so a restart does not send it again.
    if (_passLevel >= level) return;
    // Set before the event is built, so a failure below is logged and this level is not tried
    // again.
    _passLevel = level;
    try {
        AnalyticsParameters parameters{{"pass_id", SeasonId()}, {"pass_level", std::int64_t{level}}};
        // The mission tracked last; none while nothing is tracked.
        if (!_objectives.All().empty()) parameters.emplace_back("mission_action", _objectives.All().back().first);
        parameters.emplace_back("is_bought", bought);
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "season_pass_level_up_event",
                                  AnalyticsSystem::RefreshUserProperties(parameters));
    } catch (const std::exception& error) {
        BridgeLog::Log(fmt::format("Catch Exception: {}", error.what()), LogMessageType::ANALYTICS);
    }
}

std::string SeasonPassEventsGroupV2::Serialize() {
    _objectives.Bank();
    return StoredJson::Json{{"passLevel", _passLevel}, {"currentObjectives", _objectives.ToJson(ItemKeys)}}.dump();
}

void SeasonPassEventsGroupV2::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    // Read first and stored last: if the level or the objectives throw, both the old level and the
    // old list remain.
    const int level = StoredJson::Int(json, "passLevel");
    if (const auto* objectives = StoredJson::Find(json, "currentObjectives"))
        _objectives.FromJson(*objectives, ItemKeys);
    _passLevel = level;
}

}  // namespace Analytics
