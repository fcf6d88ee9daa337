/*
 * Keeps the player facts that analytics events share and merges them into an event's own
 * parameters. Deserialize has to run before Initialize, which fills in the facts still unset,
 * counts the session and starts the right timer; a later Deserialize would replace all of that.
 * Company changes then switch between the two timers and turn ad counting on or off. Parameters
 * reads the live balances at each call, and Serialize writes the saved facts back.
 */
#include "analytics/StandardParameters.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ads/IVideoAd.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/StoredJson.h"
#include "backend/time/TimeSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "framework/values/BigValue.h"

namespace Analytics {

// Compares with entries appended a moment ago too, so a key repeated within `more` also throws.
// Entries ahead of the clash stay in `into`; the Merge methods work on a copy, so their caller's
// parameters are untouched.
void AddDistinct(AnalyticsParameters& into, const AnalyticsParameters& more) {
    for (const auto& entry : more) {
        for (const auto& held : into)
            if (held.first == entry.first)
                throw std::logic_error(fmt::format("The key {} is there twice", entry.first));
        into.push_back(entry);
    }
}

StandardParameters::StandardParameters() = default;

void StandardParameters::Initialize() {
    EventsManager::AddListener<AssemblyCompanyChangedGameEvent>(
        [this](const AssemblyCompanyChangedGameEvent& event) {
            if (event.NewCompany) OnCompanyChanged(event.NewCompany->IsEvent());
        },
        _disposables);
    if (!_data.firstSessionStart) {
        const DateTime now = Systems::Get<TimeSystem>()->GetCurrentTime();
        // Cuts the time down to the whole second by taking off the ticks beyond it: 12:00:05.7 is
        // kept as 12:00:05.
        _data.firstSessionStart = now - TimeSpan::FromTicks(now.Ticks() % TimeSpan::TicksPerSecond);
    }
    // A group saved as empty is asked for again, so a player whose first run had no configuration
    // can still get one later.
    if (!_data.firstSessionAbTestGroup || _data.firstSessionAbTestGroup->empty())
        _data.firstSessionAbTestGroup = SimplifiedAnalyticsUtils::GetTestConfigurationString();
    if (_data.firstLaunchVersion < 1) _data.firstLaunchVersion = SimplifiedAnalyticsUtils::GetCurrentVersionInt();
    // The flag is not saved: a second Initialize on this object does not count the session again,
    // while a new object does.
    if (!_numSessionsIncreased) {
        ++_data.totalSessions;
        _numSessionsIncreased = true;
    }
    // The listener hears just later changes, so the company already open is applied by hand;
    // otherwise its timer would not be set until the next change.
    if (const Ref<AssemblyCompany> company = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany())
        OnCompanyChanged(company->IsEvent());
}

void StandardParameters::OnCompanyChanged(bool isEvent) {
    // Clearing first keeps one ad listener at most; two main-company changes in a row would
    // otherwise count each ad twice. It also ends ad counting when an event company opens.
    _companyDisposables.Clear();
    if (isEvent) {
        _data.eventCompanyTimer.Resume();
        _data.mainCompanyTimer.Pause();
        return;
    }
    _data.eventCompanyTimer.Pause();
    _data.mainCompanyTimer.Resume();
    EventsManager::AddListener<VideoWatchedWithSuccessGameEvent>([this] { ++_data.totalAds; }, _companyDisposables);
}

AnalyticsParameters StandardParameters::Parameters() {
    try {
        // With no current company the balances and rank keep their last reading.
        if (const Ref<AssemblyCompany> company = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()) {
            _balanceCoins = RoundToVisible(company->SoftCurrency.Value().mainValue);
            _balanceResearchPoints = company->ResearchPoints.Value();
            _playerRank = company->PrestigeLevel();
        }
        // Both timers count towards play time: 2 hours in the main company and 1.5 in events make
        // 3.5, reported as "4h-6h".
        const TimeSpan played = _data.mainCompanyTimer.GetTimeSpan() + _data.eventCompanyTimer.GetTimeSpan();
        AnalyticsParameters parameters{
            {"player_rank", std::int64_t{_playerRank}},
            {"balance_gold", std::int64_t{GameSettings::GetSetting<PlayerInventory>()->HardCurrency.Value()}},
            {"balance_research_points", std::int64_t{_balanceResearchPoints}},
            {"balance_coins", _balanceCoins},
            {"total_ads_watched", std::int64_t{_data.totalAds}},
            {"total_sessions_in_game", std::int64_t{_data.totalSessions}},
            {std::string(TotalTimeInGame_NameString), SimplifiedAnalyticsUtils::TimeSpanToInterval(played)},
            {"ab_test", SimplifiedAnalyticsUtils::GetTestConfigurationString()},
        };
        // The fallback for a later failure, returned whole by the catch below; it is empty until
        // one call has succeeded.
        _lastValidResult = parameters;
        return parameters;
    } catch (const std::exception& error) {
        BridgeLog::LogError(fmt::format("Standard parameters: {}", error.what()), LogMessageType::ANALYTICS);
        return _lastValidResult;
    }
}

AnalyticsParameters StandardParameters::Merge(const AnalyticsParameters& other) {
    AnalyticsParameters merged = other;
    // A clash of keys is thrown here, outside the try block of Parameters, so it reaches the
    // caller instead of being logged.
    AddDistinct(merged, Parameters());
    return merged;
}

AnalyticsParameters StandardParameters::MergeFirstLaunchDate(const AnalyticsParameters& other) const {
    const DateTime first = GetFirstSessionDate();
    AnalyticsParameters merged = other;
    // Packs the date as year, month and day with two digits each: 7 March 2024 gives 240000 + 300
    // + 7 = 240307.
    AddDistinct(merged,
                {{"install_date", std::int64_t{first.Year() % 100 * 10000 + first.Month() * 100 + first.Day()}}});
    return merged;
}

AnalyticsParameters StandardParameters::MergeFirstLaunchAbTest(const AnalyticsParameters& other) const {
    AnalyticsParameters merged = other;
    AddDistinct(merged, {{"ab_test_on_first_launch", _data.firstSessionAbTestGroup.value_or("")}});
    return merged;
}

DateTime StandardParameters::GetFirstSessionDate() const { return _data.firstSessionStart.value_or(DateTime()); }

std::string StandardParameters::Serialize() {
    _data.eventCompanyTimer.UpdateTimeSpan();
    _data.mainCompanyTimer.UpdateTimeSpan();
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // An unset fact gets no key, so after reading back it is still unset and Initialize fills it.
    if (_data.firstSessionStart) json["firstSessionStartTimer"] = StoredJson::FromDate(*_data.firstSessionStart);
    if (_data.firstSessionAbTestGroup) json["firstSessionAbTestGroup"] = *_data.firstSessionAbTestGroup;
    json["totalAds"] = _data.totalAds;
    // ToJson returns text; parsing it nests the timer as an object instead of a quoted string,
    // which is the form Deserialize hands to FromJson.
    json["eventCompanyTimer"] = nlohmann::ordered_json::parse(_data.eventCompanyTimer.ToJson());
    json["mainCompanyTimer"] = nlohmann::ordered_json::parse(_data.mainCompanyTimer.ToJson());
    json["sessions"] = _data.totalSessions;
    json["firstLaunchVersion"] = _data.firstLaunchVersion;
    return json.dump();
}

void StandardParameters::Deserialize(std::string_view text) {
    const nlohmann::ordered_json json = StoredJson::ParseObject(text);
    // Filled aside and moved into _data as the last step, so a throw halfway leaves no mix of old
    // and new facts.
    SavedFacts data;
    if (const auto* first = StoredJson::Find(json, "firstSessionStartTimer"))
        data.firstSessionStart = StoredJson::ToDate(*first);
    if (const auto* group = StoredJson::Find(json, "firstSessionAbTestGroup"))
        data.firstSessionAbTestGroup = group->get<std::string>();
    data.totalAds = StoredJson::Int(json, "totalAds");
    if (const auto* timer = StoredJson::Find(json, "eventCompanyTimer"))
        data.eventCompanyTimer = InGameTimer::FromJson(timer->dump());
    if (const auto* timer = StoredJson::Find(json, "mainCompanyTimer"))
        data.mainCompanyTimer = InGameTimer::FromJson(timer->dump());
    data.totalSessions = StoredJson::Int(json, "sessions");
    data.firstLaunchVersion = StoredJson::Int(json, "firstLaunchVersion");
    _data = std::move(data);
}

// The ad listener lives in the second group, so both are cleared. The handlers hold `this` and
// must not outlive the object.
void StandardParameters::Dispose() {
    _disposables.Clear();
    _companyDisposables.Clear();
}

}  // namespace Analytics
