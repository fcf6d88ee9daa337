/*
 * Measures what a player does within a rank and reports it when the rank is finished. Both groups
 * gather counts in a record through event listeners, build the parameters from it when
 * PrestigeIncreasedGameEvent arrives, and then reset it for the next rank. The first sends to
 * DevToDev and counts while its CompanyKindStretch accepts the current company; the second sends
 * to Firebase and does not look at the company's kind. Deserialize replaces the whole record and
 * Initialize adds the new session to it, so a save has to be loaded before Initialize runs.
 */
#include "analytics/groups/RankEventsGroups.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "ads/IVideoAd.h"
#include "analytics/AnalyticsSystem.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/StoredJson.h"
#include "analytics/groups/UpgradeCounting.h"
#include "economy/calculators/UpgradableExtensions.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/managers/ManagerUpgradeCommand.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "flow/GameFlowEvents.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/values/CurrencyContract.h"
#include "rewards/airdrop/AirdropDroneBase.h"

namespace Analytics {

namespace {

Ref<AssemblyCompany> CurrentCompany() { return Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany(); }

// A clock set backwards measures no time at all.
TimeSpan Since(DateTime then) {
    // The clock is read once, so the comparison and the subtraction see the same instant and the
    // result cannot be negative.
    const DateTime now = DateTime::Now();
    return now > then ? now - then : TimeSpan::Zero();
}

}  // namespace

void RankEventsGroup::Initialize() {
    SubscribeToEventsSystem<AssemblyCompanyChangedGameEvent>([this] { OnCompanyChanged(false); });
    // A rank-up builds the company's sites anew: they are followed afresh at every load.
    SubscribeToEventsSystem<GameplayLoadedGameEvent>([this] { OnCompanyChanged(true); });
    const Ref<AssemblyCompany> company = CurrentCompany();
    // A save with 4 sessions becomes 5 here, and a new record starts at 1.
    ++_record.totalNumSessions;
    // An unset start marks a record whose rank has not begun. A loaded date skips this block, so a
    // restart within the rank neither moves the start nor announces it again.
    if (!_record.rankStart) {
        _record.rankStart = DateTime::Now();
        // Each of the two groups, the main club's and the event clubs', announces a first start in rank 1.
        if (company && company->PrestigeLevel() == 1) {
            AnalyticsSystem::LevelUp(1);
            AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "rank", GetParameters("start"));
        }
    }
    // The subscriptions above cover later changes; the company that is already current is taken up
    // by this call.
    OnCompanyChanged(false);
    _stretch.Restart();
}

// Moves the counting over to the current company. Without a company it returns before the clear,
// so the listeners stay as they were.
void RankEventsGroup::OnCompanyChanged(bool rebind) {
    const Ref<AssemblyCompany> company = CurrentCompany();
    if (!company) return;
    _companyDisposables.Clear();
    // Seconds that Enter hands back go into the record. When it returns false the group is left
    // with no company listeners, so ads, upgrades and rank-ups go uncounted until a later call is
    // accepted.
    if (!_stretch.Enter(company->IsEvent(), rebind, [this](double seconds) { _record.totalOnlineSeconds += seconds; }))
        return;
    EventsManager::AddListener<VideoWatchedWithSuccessGameEvent>([this] { ++_record.rankAds; }, _companyDisposables);
    EventsManager::AddListener<PrestigeIncreasedGameEvent>(
        [this](const PrestigeIncreasedGameEvent& event) {
            // Built before the record is replaced below, as the finished rank's counts would be
            // gone afterwards.
            AnalyticsParameters end = GetParameters("end");
            // The finished rank is one below the event's level: at PrestigeLevel 4 the "end" event
            // carries 3, while LevelUp gets 4.
            for (auto& [key, value] : end)
                if (key == "player_rank") value = std::int64_t{event.PrestigeLevel - 1};
            AnalyticsSystem::LevelUp(event.PrestigeLevel);
            AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "rank", end);
            AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "rank", GetParameters("start"));
            // The session in progress belongs to the new rank too, so its count begins at 1, not
            // 0. Milestone research is collected from here on; a fresh record has the flag off and
            // leaves that sum at 0.
            _record = Record{.totalNumSessions = 1, .rankStart = DateTime::Now(), .canCollectMilestoneResearch = true};
            _stretch.Restart();
        },
        _companyDisposables);
    EventsManager::AddListener<ManagerUpgradeGameEvent>(
        [this](const ManagerUpgradeGameEvent& event) {
            if (!event.Unlocked) ++_record.rankManagerUpgrades;
        },
        _companyDisposables);
    EventsManager::AddListener<ResearchPointsForUpdateGameEvent>(
        [this](const ResearchPointsForUpdateGameEvent& event) {
            if (_record.canCollectMilestoneResearch && event.Contract)
                _record.milestoneResearch += event.Contract->Value();
        },
        _companyDisposables);
    CountUpgrades(
        *company, _companyDisposables, [this](int rise) { _record.rankTransportUpgrades += rise; }, [](int) {});
}

// Reads the record as it stands and changes nothing in it. A missing start gives a zero duration
// and a missing company an empty factory name, so the event can still be sent.
AnalyticsParameters RankEventsGroup::GetParameters(std::string_view action) {
    using namespace SimplifiedAnalyticsUtils;
    const Ref<AssemblyCompany> company = CurrentCompany();
    StandardParameters& standard = *Systems::Get<AnalyticsSystem>()->Parameters();
    return standard.Merge({
        {"action", std::string(action)},
        {"total_time_to_completion", TimeSpanToInterval(_record.rankStart ? Since(*_record.rankStart) : TimeSpan())},
        {"total_online_time_to_completion", TimeSpanToInterval(TimeSpan::FromSeconds(_record.totalOnlineSeconds))},
        {"total_upg_transportation_in_rank", std::int64_t{_record.rankTransportUpgrades}},
        {"total_upgrades_managers_in_rank", std::int64_t{_record.rankManagerUpgrades}},
        {"total_ads_watched_in_rank", std::int64_t{_record.rankAds}},
        {"num_of_sessions_to_complete", std::int64_t{_record.totalNumSessions}},
        {"factory_name", company ? company->CompanyNameLoca() : std::string()},
        {"is_player_subscriber", GetIsPlayerSubscriber()},
        {"first_launch_version", std::int64_t{standard.FirstLaunchVersion()}},
        {"research_from_milestones", std::int64_t{_record.milestoneResearch}},
    });
}

std::string RankEventsGroup::Serialize() {
    try {
        // The seconds taken from the stretch go into the record itself and not just into the text,
        // so they still count after the save.
        _record.totalOnlineSeconds += _stretch.Take();
        StoredJson::Json json = StoredJson::Json::object();
        json["totalNumSessions"] = _record.totalNumSessions;
        json["totalOnlineSeconds"] = _record.totalOnlineSeconds;
        json["rankStart"] = _record.rankStart ? StoredJson::FromDate(*_record.rankStart) : StoredJson::Json();
        json["rankAds"] = _record.rankAds;
        json["rankTransportUpgrades"] = _record.rankTransportUpgrades;
        json["rankManagerUpgrades"] = _record.rankManagerUpgrades;
        json["milestoneResearch"] = _record.milestoneResearch;
        // Unlike the other keys this one begins with a capital; Deserialize must use the same
        // spelling or the flag is lost at the next load.
        json["CanCollectMilestoneResearch"] = _record.canCollectMilestoneResearch;
        _lastSerializedData = json.dump();
    } catch (const std::exception& error) {
        BridgeLog::LogError(fmt::format("RankEventsGroup: {}", error.what()), LogMessageType::ANALYTICS);
    }
    // After an error this is still the text of the last save that worked.
    return _lastSerializedData;
}

// Fills a local record and assigns it at the end, so a value that throws while being read leaves
// the present record whole.
void RankEventsGroup::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    Record record;
    record.totalNumSessions = StoredJson::Int(json, "totalNumSessions");
    record.totalOnlineSeconds = StoredJson::Double(json, "totalOnlineSeconds");
    if (const auto* start = StoredJson::Find(json, "rankStart")) record.rankStart = StoredJson::ToDate(*start);
    record.rankAds = StoredJson::Int(json, "rankAds");
    record.rankTransportUpgrades = StoredJson::Int(json, "rankTransportUpgrades");
    record.rankManagerUpgrades = StoredJson::Int(json, "rankManagerUpgrades");
    record.milestoneResearch = StoredJson::Int(json, "milestoneResearch");
    record.canCollectMilestoneResearch = StoredJson::Bool(json, "CanCollectMilestoneResearch");
    _record = record;
}

void RankEventsGroup::Dispose() {
    _companyDisposables.Clear();
    IEventsGroup::Dispose();
}

// Gives a record without a save a real start, since Record itself sets none.
SimplifiedRankEventsGroup::SimplifiedRankEventsGroup() { _record.rankStart = DateTime::Now(); }

void SimplifiedRankEventsGroup::Initialize() {
    // A new record counts this session already; each later start of the game within the rank is one more.
    if (_deserialized) ++_record.rankSessions;
    SubscribeToEventsSystem<PrestigeIncreasedGameEvent>([this](const PrestigeIncreasedGameEvent& event) {
        // The event brings the new level: at PrestigeLevel 5 the events are rank_completed_4 and
        // rank_completed with rank 4.
        const int finished = event.PrestigeLevel - 1;
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, fmt::format("rank_completed_{}", finished));
        // Must come before the resets below, which wipe the figures it reports. totalAds is not
        // among them and runs on across ranks.
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "rank_completed", GetRankParameters(finished));
        _record.rankStart = DateTime::Now();
        _record.researchSpentOnRank = 0;
        _record.goldSpentOnRank = 0;
        _record.inGameTimer.Reset();
        _record.rankAds = _record.rankDrones = _record.rankDronesAds = 0;
        _record.rankSessions = 1;
    });
    SubscribeToEventsSystem<DroneTapSuccessGameEvent>([this] { ++_record.rankDrones; });
    _companyDisposables.Clear();
    _companyDisposables +=
        FollowPairs(GameSettings::GetSetting<PlayerInventory>()->HardCurrency, [this](int now, int before) {
            if (now > before) _record.goldSpentOnRank += now - before;
        });
    if (const Ref<AssemblyCompany> company = CurrentCompany())
        _companyDisposables += FollowPairs(company->ResearchPoints, [this](int now, int before) {
            if (now > before) _record.researchSpentOnRank += now - before;
        });
    SubscribeToEventsSystem<VideoWatchedWithSuccessGameEvent>([this](const VideoWatchedWithSuccessGameEvent& event) {
        // An airdrop ad raises three counts: one such ad and one other add 1 to rankDronesAds and
        // 2 to both ad totals.
        if (event.Reward == AdRewardType::Airdrop) ++_record.rankDronesAds;
        ++_record.totalAds;
        ++_record.rankAds;
    });
}

AnalyticsParameters SimplifiedRankEventsGroup::GetRankParameters(int rankCompleted) {
    using namespace SimplifiedAnalyticsUtils;
    try {
        const Ref<AssemblyCompany> company = CurrentCompany();
        // Ends in the handler below, which logs and returns an empty set. The rank_completed event
        // is then still sent, without parameters.
        if (!company) throw std::runtime_error("no company");
        // The timer is brought up to date before it is read for time_online_rank.
        _record.inGameTimer.UpdateTimeSpan();
        return {
            {"ab_test", GetTestConfigurationString()},
            {"rank", std::to_string(rankCompleted)},
            {"time_online_rank", TimeSpanToInterval(_record.inGameTimer.GetTimeSpan())},
            {"time_overall_rank", TimeSpanToInterval(Since(_record.rankStart))},
            {"sessions_rank", CounterToInterval(_record.rankSessions)},
            {"gold_points_left", ResourceToInterval(GameSettings::GetSetting<PlayerInventory>()->HardCurrency.Value())},
            {"gold_points_spent", ResourceToInterval(_record.goldSpentOnRank)},
            {"research_points_left", ResourceToInterval(company->ResearchPoints.Value())},
            {"research_points_spent", ResourceToInterval(_record.researchSpentOnRank)},
            {"ad_reward_total", CounterToInterval(_record.totalAds)},
            {"ad_reward_rank", CounterToInterval(_record.rankAds)},
            {"drones_rank", CounterToInterval(_record.rankDrones)},
            {"drones_ad_rank", CounterToInterval(_record.rankDronesAds)},
        };
    } catch (const std::exception& error) {
        BridgeLog::LogError(fmt::format("Null reference in analytics. Source {}. Company is null {} serialized data is "
                                        "null False",
                                        error.what(), CurrentCompany() ? "False" : "True"),
                            LogMessageType::ANALYTICS);
        return {};
    }
}

std::string SimplifiedRankEventsGroup::Serialize() {
    StoredJson::Json json = StoredJson::Json::object();
    json["rankStart"] = StoredJson::FromDate(_record.rankStart);
    // ToJson gives text; it is parsed so that the timer is nested as JSON and not stored as a
    // quoted string. Deserialize turns it back with dump.
    json["inGameTimer"] = StoredJson::Json::parse(_record.inGameTimer.ToJson());
    json["rankSessions"] = _record.rankSessions;
    json["totalAds"] = _record.totalAds;
    json["rankAds"] = _record.rankAds;
    // The extra R in the key is part of the save format: Deserialize reads the same spelling.
    json["researchRSpentOnRank"] = _record.researchSpentOnRank;
    json["goldSpentOnRank"] = _record.goldSpentOnRank;
    json["rankDrones"] = _record.rankDrones;
    json["rankDronesAds"] = _record.rankDronesAds;
    return json.dump();
}

void SimplifiedRankEventsGroup::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    Record record;
    if (const auto* start = StoredJson::Find(json, "rankStart")) record.rankStart = StoredJson::ToDate(*start);
    if (const auto* timer = StoredJson::Find(json, "inGameTimer"))
        record.inGameTimer = InGameTimer::FromJson(timer->dump());
    record.rankSessions = StoredJson::Int(json, "rankSessions", 1);
    record.totalAds = StoredJson::Int(json, "totalAds");
    record.rankAds = StoredJson::Int(json, "rankAds");
    record.researchSpentOnRank = StoredJson::Int(json, "researchRSpentOnRank");
    record.goldSpentOnRank = StoredJson::Int(json, "goldSpentOnRank");
    record.rankDrones = StoredJson::Int(json, "rankDrones");
    record.rankDronesAds = StoredJson::Int(json, "rankDronesAds");
    _record = std::move(record);
    // Set last, so a load that throws leaves the flag off and Initialize adds no session to the
    // untouched record.
    _deserialized = true;
}

void SimplifiedRankEventsGroup::Dispose() {
    // These follows are held apart from the base class's subscriptions and have to be released
    // here.
    _companyDisposables.Clear();
    IEventsGroup::Dispose();
}

}  // namespace Analytics
