#include "analytics/groups/SimplifiedEventsGroups.h"

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsSystem.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/StoredJson.h"
#include "backend/time/TimeSystem.h"
#include "flow/GameFlowEvents.h"
#include "store/StoreEvents.h"
#include "store/purchases/IInApp.h"

namespace Analytics {

void SimplifiedPurchaseIApp::Initialize() {
    SubscribeToEventsSystem<InAppPurchaseSuccessGameEvent>([](const InAppPurchaseSuccessGameEvent& event) {
        if (!event.InApp) return;
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "purchase_iap",
                                  AnalyticsParameters{{"iap_name", event.InApp->Identifier()}});
    });
}

void SimplifiedAbTestEventsGroup::Initialize() {
    SubscribeToEventsSystem<GameplayLoadedGameEvent>([this] {
        const DateTime today = Systems::Get<TimeSystem>()->GetCurrentTime();
        const std::string configuration = SimplifiedAnalyticsUtils::GetTestConfigurationString();
        if (!_retentionData) {
            AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "AB_retention",
                                      AnalyticsParameters{{"ab_test", configuration}, {"day", std::int64_t{0}}});
            _retentionData = RetentionData{0, today};
            return;
        }
        const std::int64_t days =
            today.Ticks() / TimeSpan::TicksPerDay - _retentionData->date.Ticks() / TimeSpan::TicksPerDay;
        if (days < 1) return;
        _retentionData->counter += static_cast<int>(days);
        _retentionData->date = today;
        AnalyticsSystem::LogEvent(
            AnalyticsType::Firebase, "AB_retention",
            AnalyticsParameters{{"ab_test", configuration}, {"day", std::int64_t{_retentionData->counter}}});
    });
}

std::string SimplifiedAbTestEventsGroup::Serialize() {
    if (!_retentionData) return "null";
    return StoredJson::Json{{"counter", _retentionData->counter}, {"date", StoredJson::FromDate(_retentionData->date)}}
        .dump();
}

void SimplifiedAbTestEventsGroup::Deserialize(std::string_view text) {
    _retentionData.reset();
    if (text == "null") return;
    const StoredJson::Json json = StoredJson::ParseObject(text);
    const auto* date = StoredJson::Find(json, "date");
    if (!date) throw std::runtime_error("the retention record has no date");
    _retentionData = RetentionData{StoredJson::Int(json, "counter"), StoredJson::ToDate(*date)};
}

}  // namespace Analytics
