/*
 * Counts what the player does in a company and sends it to Firebase, as running totals at each
 * load of gameplay and as figures per rank at each rank-up. Both groups hang their counting
 * listeners on the current company and renew them whenever the company changes or gameplay loads.
 * The counts live in members that are saved as JSON, so Deserialize has to run before Initialize
 * and before any counting.
 */
#include "analytics/groups/LoginEventsGroups.h"

#include <nlohmann/json.hpp>

#include "ads/IVideoAd.h"
#include "analytics/AnalyticsSystem.h"
#include "analytics/StoredJson.h"
#include "analytics/groups/UpgradeCounting.h"
#include "backend/notifications/ALocalNotificationsSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/managers/ManagerUpgradeCommand.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "flow/GameFlowEvents.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "world/quality/GameQualitySettings.h"

namespace Analytics {

namespace {

// Null while no company is loaded, so each caller tests the result.
Ref<AssemblyCompany> CurrentCompany() { return Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany(); }

}  // namespace

void LoginEventsGroupV2::Initialize() {
    SubscribeToEventsSystem<GameplayLoadedGameEvent>([this] {
        const GameQualitySettings& quality = *GameSettings::GetSetting<GameQualitySettings>();
        AnalyticsSystem::LogEvent(
            AnalyticsType::Firebase, "login_event",
            AnalyticsSystem::RefreshUserProperties({
                // The player's switch and the device's permission both.
                {"notifications_on", Systems::Get<ALocalNotificationsSystem>()->NotificationsStatus()},
                {"high_quality_on", quality.CurrentQualityLevel().IsHighQuality},
                {"battery_saver_on", quality.CurrentBatterySaverState()},
                {"production_lines_upgrades_total", std::int64_t{_totalProductionUpgrades}},
                {"transports_upgrades_total", std::int64_t{_totalTransportUpgrades}},
            }));
        // A rank-up builds the company's sites anew, so the levels are followed afresh at every load.
        Follow();
    });
    SubscribeToEventsSystem<AssemblyCompanyChangedGameEvent>([this] { Follow(); });
    // A company may already be current when the group starts, and no change event would then
    // announce it.
    Follow();
}

void LoginEventsGroupV2::Follow() {
    // The old listeners go before new ones are added. Without this, a second call for the same
    // company would count each upgrade twice.
    _companyDisposables.Clear();
    const Ref<AssemblyCompany> company = CurrentCompany();
    // The totals are for the main company only, so in an event company nothing is followed and
    // they stand still.
    if (!company || company->IsEvent()) return;
    CountUpgrades(
        *company, _companyDisposables, [this](int rise) { _totalTransportUpgrades += rise; },
        [this](int rise) { _totalProductionUpgrades += rise; });
}

std::string LoginEventsGroupV2::Serialize() {
    return StoredJson::Json{{"TotalProductionUpgrades", _totalProductionUpgrades},
                            {"TotalTransportUpgrades", _totalTransportUpgrades}}
        .dump();
}

void LoginEventsGroupV2::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    // Held in a local until the second value is read: if that read throws, neither total has
    // changed.
    const int production = StoredJson::Int(json, "TotalProductionUpgrades");
    _totalTransportUpgrades = StoredJson::Int(json, "TotalTransportUpgrades");
    _totalProductionUpgrades = production;
}

void LoginEventsGroupV2::Dispose() {
    IEventsGroup::Dispose();
    // The company's listeners are kept in a group of their own and capture this object, so they
    // are dropped here as well.
    _companyDisposables.Clear();
}

void PlayerRankUpEventsGroupV2::Initialize() {
    // Each start of the group counts as one session in the current rank. A record loaded after
    // this line would overwrite the increment.
    ++_record.numberOfSessionsInRank;
    // The stretch began when the object was built; starting it again leaves out the time up to
    // here.
    _stretch.Restart();
    SubscribeToEventsSystem<AssemblyCompanyChangedGameEvent>([this] { OnCompanyChanged(false); });
    SubscribeToEventsSystem<GameplayLoadedGameEvent>([this] { OnCompanyChanged(true); });
    OnCompanyChanged(false);
}

void PlayerRankUpEventsGroupV2::OnCompanyChanged(bool rebind) {
    const Ref<AssemblyCompany> company = CurrentCompany();
    // Without a company the method leaves before the clearing, so the listeners and the stretch
    // stay as they were.
    if (!company) return;
    _companyDisposables.Clear();
    // For a company of the other kind this banks the open stretch and leaves the group with no
    // company listeners, so ads, upgrades and rank-ups there are not counted.
    if (!_stretch.Enter(company->IsEvent(), rebind, [this](double seconds) { _record.onlineTimeInRank += seconds; }))
        return;
    EventsManager::AddListener<VideoWatchedWithSuccessGameEvent>([this] { ++_record.numberOfAdsInRank; },
                                                                 _companyDisposables);
    EventsManager::AddListener<PrestigeIncreasedGameEvent>(
        [this](const PrestigeIncreasedGameEvent& event) {
            // The rank is kept one below the prestige level: reaching level 5 stores and sends 4.
            _record.rankNumber = event.PrestigeLevel - 1;
            AnalyticsSystem::LogEvent(
                AnalyticsType::Firebase, "player_rank_up_event",
                AnalyticsSystem::RefreshUserProperties({
                    {"new_rank", std::int64_t{_record.rankNumber}},
                    {"transports_upgrades_in_rank", std::int64_t{_record.transportUpgradesInRank}},
                    {"managers_upgrades_in_rank", std::int64_t{_record.managersUpgradesInRank}},
                    {"production_lines_upgrades_in_rank", std::int64_t{_record.productionUpgradesInRank}},
                    {"ads_watched_in_rank", std::int64_t{_record.numberOfAdsInRank}},
                    {"online_time_to_complete", _record.onlineTimeInRank},
                    {"sessions_to_complete", std::int64_t{_record.numberOfSessionsInRank}},
                }));
            // Has to follow the event, which reads the counts that are wiped here. The rank number
            // stays, and the sessions start at 1 because the session under way already belongs to
            // the new rank.
            _record.Reset();
            _stretch.Restart();
        },
        _companyDisposables);
    EventsManager::AddListener<ManagerUpgradeGameEvent>(
        [this](const ManagerUpgradeGameEvent& event) {
            // The same event also reports a manager being unlocked, which is not counted as an
            // upgrade.
            if (!event.Unlocked) ++_record.managersUpgradesInRank;
        },
        _companyDisposables);
    // The counter hands over by how much a level rose, so several levels bought at once are added
    // together.
    CountUpgrades(
        *company, _companyDisposables, [this](int rise) { _record.transportUpgradesInRank += rise; },
        [this](int rise) { _record.productionUpgradesInRank += rise; });
}

std::string PlayerRankUpEventsGroupV2::ToJson() const {
    return StoredJson::Json{{"RankNumber", _record.rankNumber},
                            {"TransportUpgradesInRank", _record.transportUpgradesInRank},
                            {"ManagersUpgradesInRank", _record.managersUpgradesInRank},
                            {"ProductionUpgradesInRank", _record.productionUpgradesInRank},
                            {"NumberOfAdsInRank", _record.numberOfAdsInRank},
                            {"OnlineTimeInRank", _record.onlineTimeInRank},
                            {"NumberOfSessionsInRank", _record.numberOfSessionsInRank}}
        .dump();
}

std::string PlayerRankUpEventsGroupV2::Serialize() {
    // Taking the seconds moves the start mark, so frequent saves do not count time twice: saves at
    // 30 and 50 seconds add 30 and then 20. The seconds are in the record before the text is made,
    // so they are kept even if ToJson throws.
    _record.onlineTimeInRank += _stretch.Take();
    return ToJson();
}

void PlayerRankUpEventsGroupV2::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    // Filled apart from the live record and copied over at the end, so a value that throws halfway
    // leaves the old record whole.
    Record record;
    record.rankNumber = StoredJson::Int(json, "RankNumber");
    record.transportUpgradesInRank = StoredJson::Int(json, "TransportUpgradesInRank");
    record.managersUpgradesInRank = StoredJson::Int(json, "ManagersUpgradesInRank");
    record.productionUpgradesInRank = StoredJson::Int(json, "ProductionUpgradesInRank");
    record.numberOfAdsInRank = StoredJson::Int(json, "NumberOfAdsInRank");
    record.onlineTimeInRank = StoredJson::Double(json, "OnlineTimeInRank");
    record.numberOfSessionsInRank = StoredJson::Int(json, "NumberOfSessionsInRank");
    _record = record;
}

void PlayerRankUpEventsGroupV2::Dispose() {
    IEventsGroup::Dispose();
    _companyDisposables.Clear();
}

}  // namespace Analytics
