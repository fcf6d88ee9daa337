/*
 * Sends the events tied to starting the game: first launch, loading times, start-up errors, the
 * consent prompt and the A/B retention days. The groups subscribe in Initialize and mostly act
 * when gameplay has loaded, which can happen several times in a run, so each decides for itself
 * whether a repeat counts. The first-launch flag and the retention record are saved as text and
 * must be restored before gameplay loads, or the install looks new.
 */
#include "analytics/groups/LaunchEventsGroups.h"

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsSystem.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/StoredJson.h"
#include "backend/plugins/IDeviceInfoFacade.h"
#include "backend/plugins/PluginManagerFacade.h"
#include "backend/time/TimeSystem.h"
#include "config/abtest/AbTestEntry.h"
#include "engine/core/Json.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Strings.h"
#include "flow/GameFlowEvents.h"
#include "framework/log/BridgeLog.h"

namespace Analytics {

namespace {

// Counts whole days from the tick origin, so a difference of two results counts midnights passed,
// not spans of 24 hours: 23:50 to 00:10 the next day is 1.
std::int64_t DayNumber(DateTime time) { return time.Ticks() / TimeSpan::TicksPerDay; }

}  // namespace

void FirstLaunchEventsGroup::Initialize() {
    SubscribeToEventsSystem<GameplayLoadedGameEvent>([this] {
        if (_firstLaunch) {
            StandardParameters& standard = *Systems::Get<AnalyticsSystem>()->Parameters();
            AnalyticsSystem::LogEvent(
                AnalyticsType::DevToDev, "first_launch",
                standard.MergeFirstLaunchDate({{"ab_test", SimplifiedAnalyticsUtils::GetTestConfigurationString()}}));
        }
        // Cleared after the event is logged and at later loads too. An exception on the way leaves
        // it set, so the next load tries again.
        _firstLaunch = false;
    });
}

void FirstLaunchEventsGroup::Deserialize(std::string_view text) {
    const StoredJson::Json json = ParseJson(text);
    // The saved form is a bare true or false. Anything else throws before the flag is touched, so
    // a new group keeps its default of true.
    if (!json.is_boolean()) throw std::runtime_error("no flag");
    _firstLaunch = json.get<bool>();
}

void LoadingEventsGroup::Initialize() {
    SubscribeToEventsSystem<GameplayLoadedGameEvent>([this](const GameplayLoadedGameEvent& event) {
        // The exchange sets the flag and returns its old value, so only the first load of gameplay
        // goes on. The group saves no state of its own, and a new run reports again.
        if (std::exchange(_reported, true)) return;
        using SimplifiedAnalyticsUtils::LoadingTimeToInternal;
        AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "loading_end",
                                  AnalyticsParameters{
                                      {"total_loading_time", LoadingTimeToInternal(event.TotalLoadingTime)},
                                      {"PM_init_time", LoadingTimeToInternal(event.PluginManagerInitTime)},
                                      {"Core_init_time", LoadingTimeToInternal(event.CoreInitTime)},
                                      {"DataPoint_init_time", LoadingTimeToInternal(event.DataPointInitTime)},
                                      {"preload_time", LoadingTimeToInternal(event.PreloadInitTime)},
                                  });
    });
    _system.SubscribeHeld<MaintenanceErrorOccured>(*this, [](const MaintenanceErrorOccured& event) {
        AnalyticsSystem::LogEvent(
            AnalyticsType::DevToDev, "app_debug",
            AnalyticsParameters{{"name", std::string("maintenance_error")}, {"inapp", event.ErrorName}});
    });
}

bool IDFAEventsGroup::IsUpdated(std::string_view platformType, std::string_view platformVersion) {
    const std::vector<std::string> parts = Strings::Split(platformVersion, '.');
    // Fewer than two parts must stop here, because the comparison at the end reads the second
    // number.
    if (parts.size() < 2 || parts.size() > 4) return false;
    std::vector<int> numbers;
    for (const std::string& part : parts) {
        const std::optional<int> number = NumberFormat::TryParseInt(part);
        if (!number || *number < 0) return false;
        numbers.push_back(*number);
    }
    // The parts are compared as numbers, not as text: 14.5, 14.10 and 15.0 pass, 14.4.9 does not.
    // The second part matters only when the first is exactly 14.
    return platformType == "MacOSX" && (numbers[0] > 14 || (numbers[0] == 14 && numbers[1] >= 5));
}

void IDFAEventsGroup::Initialize() {
    SubscribeToEventsSystem<IDFAShownGameEvent>([](const IDFAShownGameEvent& event) {
        // Whatever the device says of itself, the consent step that sent this goes on.
        const IDeviceInfoFacade* device = Systems::Get<PluginManagerFacade>()->DeviceInfo();
        // A missing device facade gives false here and the event is still sent.
        const bool updated = device && IsUpdated(device->GetPlatformType(), device->GetPlatformVersion());
        AnalyticsSystem::LogEvent(
            AnalyticsType::DevToDev, "Idfa_status",
            AnalyticsParameters{{"is_updated", updated},
                                {"prepopup_variant", std::string(event.WithPrePopup ? "prepopup" : "no_prepopup")},
                                {"attpopup_variant", event.PopupConfiguration}});
    });
}

void AbEventsGroup::Initialize() {
    SubscribeToEventsSystem<GameplayLoadedGameEvent>([this] { OnGameplayLoaded(); });
    // The tests are assigned before this group listens: the analytics holds their errors until it does. The test is
    // sent by its number, a value that the outlet takes.
    Systems::Get<AnalyticsSystem>()->SubscribeHeld<AbTestAssignError>(*this, [](const AbTestAssignError& event) {
        AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "ab_test_assign_error",
                                  AnalyticsParameters{{"assign_error", event.assign_error_value},
                                                      {"test_id", std::int64_t{static_cast<int>(event.test_id)}}});
    });
}

void AbEventsGroup::OnGameplayLoaded() {
    AnalyticsSystem::SetDevToDevUserData("ab_test", SimplifiedAnalyticsUtils::GetTestConfigurationString());
    const std::string configuration = SimplifiedAnalyticsUtils::GetTestConfigurationString();
    // Two clocks are in use: game time decides whether a new day has begun, and the device's clock
    // supplies the dates that are printed in the event.
    const DateTime today = Systems::Get<TimeSystem>()->GetCurrentTime();
    const DateTime now = DateTime::Now();
    // No record means that nothing was reported yet: day 0 goes out with the same date as first
    // launch and return, and the record is made afterwards.
    if (!_retentionData) {
        AnalyticsSystem::LogEvent(
            AnalyticsType::DevToDev, "AB_retention",
            AnalyticsParameters{{"ab_test", configuration},
                                {"retention_day", std::int64_t{0}},
                                {"first_launch_date", now.ToString("d")},
                                {"returning_date", now.ToString("d")},
                                {"is_player_subscriber", SimplifiedAnalyticsUtils::GetIsPlayerSubscriber()}});
        _retentionData = RetentionData{0, today, now};
        return;
    }
    // With a stored date on day 100 and today on day 103 this is 3, so a counter of 2 becomes 5.
    // One event is sent for the whole gap, not one for each missed day.
    const std::int64_t days = DayNumber(today) - DayNumber(_retentionData->date);
    // A second load on the same day gives 0 and a game time that went back gives less. Neither
    // moves the counter or the date, so no day is added twice.
    if (days < 1) return;
    _retentionData->retentionDayCounter += static_cast<int>(days);
    // The date has to move along with the counter, or the next load would add the same days again.
    _retentionData->date = today;
    AnalyticsSystem::LogEvent(
        AnalyticsType::DevToDev, "AB_retention",
        AnalyticsParameters{{"ab_test", SimplifiedAnalyticsUtils::GetTestConfigurationString()},
                            {"retention_day", std::int64_t{_retentionData->retentionDayCounter}},
                            {"first_launch_date", _retentionData->firstLaunchDate.ToString("d")},
                            {"returning_date", now.ToString("d")},
                            {"is_player_subscriber", SimplifiedAnalyticsUtils::GetIsPlayerSubscriber()}});
}

std::string AbEventsGroup::Serialize() {
    // Stands for "nothing reported yet"; Deserialize compares with exactly this text.
    if (!_retentionData) return "null";
    return StoredJson::Json{{"retentionDayCounter", _retentionData->retentionDayCounter},
                            {"date", StoredJson::FromDate(_retentionData->date)},
                            {"firstLaunchDate", StoredJson::FromDate(_retentionData->firstLaunchDate)}}
        .dump();
}

void AbEventsGroup::Deserialize(std::string_view text) {
    // The old record goes first, so both "null" and a text that throws leave the group without
    // one, and the next load of gameplay reports day 0.
    _retentionData.reset();
    if (text == "null") return;
    const StoredJson::Json json = StoredJson::ParseObject(text);
    const auto* date = StoredJson::Find(json, "date");
    const auto* first = StoredJson::Find(json, "firstLaunchDate");
    if (!date || !first) throw std::runtime_error("the retention record lacks its dates");
    _retentionData = RetentionData{StoredJson::Int(json, "retentionDayCounter"), StoredJson::ToDate(*date),
                                   StoredJson::ToDate(*first)};
}

}  // namespace Analytics
