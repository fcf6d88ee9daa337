/*
 * Reports a run's start together with the end of the run before it, since that end is known only
 * from the last save. Deserialize fills the record and has to come before Initialize, which builds
 * both reports from it and then resets the per-run fields. From then on the company's listeners
 * add to the same record, and each Serialize stamps it with the current time as a provisional end.
 * Dispose ends the session with the analytics system but sends no "session_end" itself.
 */
#include "analytics/groups/SessionEventsGroup.h"

#include <nlohmann/json.hpp>

#include "ads/IVideoAd.h"
#include "analytics/AnalyticsSystem.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/StoredJson.h"
#include "analytics/groups/UpgradeCounting.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "flow/GameFlowEvents.h"

namespace Analytics {

namespace {

// Whole days, so the difference of two results is the number of midnights between them, not of
// full 24 hours: 23:50 and 00:10 on the next day are 1 apart.
std::int64_t DayNumber(DateTime time) { return time.Ticks() / TimeSpan::TicksPerDay; }

// A clock set backwards measures no time at all.
TimeSpan Since(DateTime then, DateTime now) { return now > then ? now - then : TimeSpan::Zero(); }

}  // namespace

void SessionEventsGroup::Initialize() {
    SubscribeToEventsSystem<AssemblyCompanyChangedGameEvent>([this] { OnCompanyChanged(); });
    // A rank-up builds the company's sites anew: they are followed afresh at every load.
    SubscribeToEventsSystem<GameplayLoadedGameEvent>([this] { OnCompanyChanged(); });
    // The two subscriptions cover later changes only; this call follows the company that is
    // already current.
    OnCompanyChanged();

    const DateTime now = DateTime::Now();
    std::string interval = "0";
    const Ref<AnalyticsSystem> analytics = Systems::Get<AnalyticsSystem>();
    // With no record loaded there is no earlier run to close, so a start with interval "0" and
    // zero totals goes out alone.
    if (!_dataDeserialized) {
        AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "session_start", StartParameters(interval, false));
        AnalyticsSystem::LogStartSession();
    } else {
        bool computed = false;
        try {
            // Without an end no interval can be measured. The throw reaches the catch with
            // computed still false, so the interval stays "0".
            if (!_record.sessionEnd) throw std::runtime_error("the record has no end");
            interval = SimplifiedAnalyticsUtils::TimeSpanToInterval(Since(*_record.sessionEnd, now));
            computed = true;
            AnalyticsParameters end{
                {"time_since_last_session", _record.previousTimeSinceLastSession.value_or("0")},
                {"total_research_points_collected", std::int64_t{_record.totalResearch}},
                {"total_upgrades_production_lines", std::int64_t{_record.totalProductionUpgrades}},
                {"total_upgrades_transports", std::int64_t{_record.totalTransportUpgrades}},
                {"session_length",
                 SimplifiedAnalyticsUtils::TimeSpanToInterval(Since(_record.sessionStart, *_record.sessionEnd))},
                {"total_ads_watched_in_session", std::int64_t{_record.ads}},
                {"is_player_subscriber", SimplifiedAnalyticsUtils::GetIsPlayerSubscriber()},
            };
            // These are the standard parameters as they stood at the last save, so the end
            // describes the run before and not the present one.
            AddDistinct(end, _record.standardParameters);
            // Built before anything is sent: if building either set of parameters throws, the
            // catch starts from a clean slate and can report the start once.
            AnalyticsParameters start = StartParameters(interval, true);
            AnalyticsSystem::LogStartSession();
            AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "session_start", start);
            AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "session_end", end);
        } catch (const std::exception&) {
            // An interval that was already worked out is kept even though the rest failed; the
            // totals are sent as zero.
            if (!computed) interval = "0";
            AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "session_start", StartParameters(interval, false));
            AnalyticsSystem::LogStartSession();
        }
    }
    if (!_record.firstSessionStart) _record.firstSessionStart = now;
    // Kept for this run's own end report. If run A ended at 10:00 and run B starts at 12:00, the
    // two hours are sent with B's start now and again with B's end when the next run starts.
    _record.previousTimeSinceLastSession = interval;
    _record.sessionStart = now;
    // Only the ads and the start belong to a single run, so they are reset once the end report has
    // used them. The research and upgrade totals carry on.
    _record.ads = 0;
}

// With fromRecord false the day and the totals are sent as zero whatever the record holds; only
// the interval is taken from the caller.
AnalyticsParameters SessionEventsGroup::StartParameters(const std::string& interval, bool fromRecord) {
    const DateTime now = DateTime::Now();
    const std::int64_t retentionDay =
        fromRecord && _record.firstSessionStart ? DayNumber(now) - DayNumber(*_record.firstSessionStart) : 0;
    const AnalyticsParameters own{
        {"retention_day", std::to_string(retentionDay)},
        {"time_since_last_session", interval},
        {"total_research_points_collected", std::int64_t{fromRecord ? _record.totalResearch : 0}},
        {"total_upgrades_production_lines", std::int64_t{fromRecord ? _record.totalProductionUpgrades : 0}},
        {"total_upgrades_transports", std::int64_t{fromRecord ? _record.totalTransportUpgrades : 0}},
        {"is_player_subscriber", SimplifiedAnalyticsUtils::GetIsPlayerSubscriber()},
    };
    StandardParameters& standard = *Systems::Get<AnalyticsSystem>()->Parameters();
    return standard.MergeFirstLaunchDate(standard.Merge(own));
}

void SessionEventsGroup::OnCompanyChanged() {
    // The old company's listeners go first, or a second call for the same company would count
    // everything twice. During an event company the group stays empty, so ads are not counted then
    // either.
    _companyDisposables.Clear();
    const Ref<AssemblyCompany> company = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
    if (!company || company->IsEvent()) return;
    EventsManager::AddListener<VideoWatchedWithSuccessGameEvent>([this] { ++_record.ads; }, _companyDisposables);
    // Only rises count, so spending never lowers the total: 100 to 130 to 50 to 60 adds 30 and 10,
    // which makes 40.
    _companyDisposables += FollowPairs(company->ResearchPoints, [this](int now, int before) {
        if (now > before) _record.totalResearch += now - before;
    });
    // Transports come first and production lines second. Both callbacks take an int, so swapping
    // them would still compile.
    CountUpgrades(
        *company, _companyDisposables, [this](int rise) { _record.totalTransportUpgrades += rise; },
        [this](int rise) { _record.totalProductionUpgrades += rise; });
}

// Saving also changes the record: each save moves the end forward. With saves at 10:05 and 10:20
// and a game killed at 10:24, the run is reported as ending at 10:20.
std::string SessionEventsGroup::Serialize() {
    _record.sessionEnd = DateTime::Now();
    _record.standardParameters = Systems::Get<AnalyticsSystem>()->Parameters()->Parameters();
    StoredJson::Json json = StoredJson::Json::object();
    json["firstSessionStart"] =
        _record.firstSessionStart ? StoredJson::FromDate(*_record.firstSessionStart) : StoredJson::Json();
    json["sessionStart"] = StoredJson::FromDate(_record.sessionStart);
    json["sessionEnd"] = StoredJson::FromDate(*_record.sessionEnd);
    // The key says end, but the value is the interval text sent with this run's start. Deserialize
    // reads it under the same key, so both must change together.
    json["previousSessionEnd"] = _record.previousTimeSinceLastSession
                                     ? StoredJson::Json(*_record.previousTimeSinceLastSession)
                                     : StoredJson::Json();
    json["ads"] = _record.ads;
    json["totalResearch"] = _record.totalResearch;
    json["totalProductionUpgrades"] = _record.totalProductionUpgrades;
    json["totalTransportUpgrades"] = _record.totalTransportUpgrades;
    json["standardParameters"] = StoredJson::FromParameters(_record.standardParameters);
    return json.dump();
}

void SessionEventsGroup::Deserialize(std::string_view text) {
    if (text == "null") return;
    const StoredJson::Json json = StoredJson::ParseObject(text);
    // Filled apart from _record, so a throw halfway leaves the old record and the flag untouched
    // and Initialize reports a first start.
    Record record;
    if (const auto* first = StoredJson::Find(json, "firstSessionStart"))
        record.firstSessionStart = StoredJson::ToDate(*first);
    if (const auto* start = StoredJson::Find(json, "sessionStart")) record.sessionStart = StoredJson::ToDate(*start);
    if (const auto* end = StoredJson::Find(json, "sessionEnd")) record.sessionEnd = StoredJson::ToDate(*end);
    if (StoredJson::Find(json, "previousSessionEnd"))
        record.previousTimeSinceLastSession = StoredJson::Text(json, "previousSessionEnd");
    record.ads = StoredJson::Int(json, "ads");
    record.totalResearch = StoredJson::Int(json, "totalResearch");
    record.totalProductionUpgrades = StoredJson::Int(json, "totalProductionUpgrades");
    record.totalTransportUpgrades = StoredJson::Int(json, "totalTransportUpgrades");
    if (const auto* parameters = StoredJson::Find(json, "standardParameters"))
        record.standardParameters = StoredJson::ToParameters(*parameters);
    _record = std::move(record);
    _dataDeserialized = true;
}

void SessionEventsGroup::Dispose() {
    AnalyticsSystem::LogEndSession();
    IEventsGroup::Dispose();
    // These listeners capture this and sit in the class's own group, so they are dropped here.
    _companyDisposables.Clear();
}

}  // namespace Analytics
