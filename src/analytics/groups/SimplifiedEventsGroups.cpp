/*
 * Turns game events into Firebase events. Each class subscribes in Initialize and does its work in
 * the handlers, independently of the others. The mission and purchase classes keep no state. The
 * video counter and the retention record are saved, and both have to be restored before their
 * events arrive, or counting begins again from nothing.
 */
#include "analytics/groups/SimplifiedEventsGroups.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "ads/IVideoAd.h"
#include "analytics/AnalyticsSystem.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/StoredJson.h"
#include "analytics/groups/GroupFacts.h"
#include "backend/time/TimeSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/GainType.h"
#include "economy/managers/ManagerUpgradeCommand.h"
#include "flow/GameFlowEvents.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/fees/IRewardFee.h"
#include "rewards/kinds/TimeWarpReward.h"
#include "rewards/objectives/Objective.h"
#include "store/StoreEvents.h"
#include "store/deals/CustomStoreItem.h"
#include "store/purchases/IInApp.h"

namespace Analytics {

namespace {

// The dashboards keep one funnel per mission for the first fifteen ranks only.
constexpr int LastRankWithMissionFunnel = 15;

// The enum's number is what gets reported, so reordering RewardFeeType would change the meaning of
// the values sent.
std::int64_t FeeNumber(RewardFeeType fee) { return static_cast<std::int64_t>(fee); }

// What a daily deal gave, in the words of the spending funnel; nothing for a reward it has no name for.
std::optional<std::string> DealItemId(const Reward& reward, RewardFeeType fee) {
    // The fee matters for boxes only: any free box is "free_box" whatever its type, while a paid
    // one carries its type id.
    if (const auto* box = dynamic_cast<const BoxReward*>(&reward))
        return fee == RewardFeeType::Free ? std::string("free_box") : "chests_" + box->boxTypeId;
    // Seconds are cut down to whole hours, so 5400 gives "timewarp_1h".
    if (const auto* warp = dynamic_cast<const TimeWarpReward*>(&reward))
        return fmt::format("timewarp_{}h", static_cast<int>(warp->WarpTime() / 3600));
    // The manager comes first, then the number of cards: an id printed as 7 with 20 cards gives
    // "researcher_cards7_20".
    if (const auto* cards = dynamic_cast<const ManagerReward*>(&reward))
        return fmt::format("researcher_cards{}_{}", cards->ManagerID().ToString(), cards->NumElements);
    return std::nullopt;
}

}  // namespace

void SimplifiedMissionsReward::Initialize() {
    SubscribeToEventsSystem<Objective::CompleteGameEvent>([](const Objective::CompleteGameEvent& event) {
        const Ref<AssemblyCompany> company = GroupFacts::CurrentCompany();
        // The limit is inclusive: rank 15 is still reported, rank 16 is not. The rank is the one
        // current when the objective completes.
        if (!company || !event.Objective || company->PrestigeLevel() > LastRankWithMissionFunnel) return;
        AnalyticsSystem::LogEvent(
            AnalyticsType::Firebase,
            fmt::format("mission_completed_{}_{}", company->PrestigeLevel(), event.Objective->ObjectiveId));
    });
}

void SimplifiedPurchaseItem::Initialize() {
    SubscribeToEventsSystem<ManagerUpgradeGameEvent>([](const ManagerUpgradeGameEvent& event) {
        // An upgrade that cost no research points is no purchase and is left out.
        if (event.ResearchCost == 0) return;
        AnalyticsSystem::LogEvent(
            AnalyticsType::Firebase, "purchase_item",
            AnalyticsParameters{
                {"item_id", fmt::format("researcher_upgrade_{}_{}", event.ID.ToString(), event.NewLevel)},
                {"virtual_currency", FeeNumber(RewardFeeType::ResearchCurrencyPurchase)},
            });
    });
    SubscribeToEventsSystem<CustomItemObtainedGameEvent>([](const CustomItemObtainedGameEvent& event) {
        // An item without a reward sends nothing at all, unlike a reward without a name, which is
        // still reported below.
        if (!event.Item || !event.Item->GetReward()) return;
        const std::shared_ptr<IRewardFee> fee = event.Item->Fee();
        // The item's own fee decides; the deal's fee type stands in when the item has none.
        const RewardFeeType feeType = fee ? fee->FeeType() : event.Item->GetDeal().FeeType;
        AnalyticsParameters parameters{{"virtual_currency", FeeNumber(feeType)}};
        // A reward that DealItemId cannot name goes out with its currency alone, without
        // "item_id".
        if (std::optional<std::string> itemId = DealItemId(*event.Item->GetReward(), feeType))
            parameters.emplace_back("item_id", std::move(*itemId));
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "purchase_item", parameters);
    });
}

void SimplifiedPurchaseIApp::Initialize() {
    SubscribeToEventsSystem<InAppPurchaseSuccessGameEvent>([](const InAppPurchaseSuccessGameEvent& event) {
        // The product's identifier is the event's only content, so there is nothing to report
        // without the product.
        if (!event.InApp) return;
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "purchase_iap",
                                  AnalyticsParameters{{"iap_name", event.InApp->Identifier()}});
    });
}

void SimplifiedAdRewardHandler::Initialize() {
    SubscribeToEventsSystem<VideoStartedGameEvent>([this](const VideoStartedGameEvent& event) {
        // Interstitials start through the same announcement, but they are no rewarded video.
        if (event.AdType == IVideoAd::Interstitial) return;
        // Raised before the comparison, so the first video counts as 1. The third sends
        // "ad_reward_3" and then "ad_watched"; the fourth sends "ad_watched" alone. As the count
        // is saved, a step passed in an earlier run is not reported again.
        const int started = ++_totalNumberOfVideosStarted;
        if (std::ranges::find(ReportedSteps, started) != std::end(ReportedSteps))
            AnalyticsSystem::LogEvent(AnalyticsType::Firebase,
                                      started == 1 ? std::string("ad_reward") : fmt::format("ad_reward_{}", started));
        AnalyticsSystem::LogEvent(
            AnalyticsType::Firebase, "ad_watched",
            AnalyticsParameters{{"ab_test", SimplifiedAnalyticsUtils::GetTestConfigurationString()}});
    });
}

std::string SimplifiedAdRewardHandler::Serialize() { return std::to_string(_totalNumberOfVideosStarted); }

void SimplifiedAdRewardHandler::Deserialize(std::string_view text) {
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text has to be one number that fits an int. "12" is accepted; an empty text,
    // "12a", " 12" and "-1" throw, and the count then keeps its value. The sign needs its own
    // check because from_chars accepts a minus.
    if (error != std::errc() || end != text.data() + text.size() || count < 0)
        throw std::runtime_error(fmt::format("'{}' is no count of started videos", text));
    _totalNumberOfVideosStarted = count;
}

void SimplifiedAbTestEventsGroup::Initialize() {
    SubscribeToEventsSystem<GameplayLoadedGameEvent>([this] {
        const DateTime today = Systems::Get<TimeSystem>()->GetCurrentTime();
        const std::string configuration = SimplifiedAnalyticsUtils::GetTestConfigurationString();
        // The first load ever is day 0 and fixes the date that later loads are measured from.
        if (!_retentionData) {
            AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "AB_retention",
                                      AnalyticsParameters{{"ab_test", configuration}, {"day", std::int64_t{0}}});
            _retentionData = RetentionData{0, today};
            return;
        }
        // Calendar days and not 24-hour spans: a load at 23:50 and another at 00:10 are one day
        // apart.
        const std::int64_t days =
            today.Ticks() / TimeSpan::TicksPerDay - _retentionData->date.Ticks() / TimeSpan::TicksPerDay;
        // Further loads on the same day end here. So does a date earlier than the stored one, and
        // since the stored date stays put, the days up to it are not counted a second time.
        if (days < 1) return;
        // The gap is added in one go. With counter 2 and a load three days after the stored date,
        // a single event with day 5 is sent, and days 3 and 4 get none.
        _retentionData->counter += static_cast<int>(days);
        _retentionData->date = today;
        AnalyticsSystem::LogEvent(
            AnalyticsType::Firebase, "AB_retention",
            AnalyticsParameters{{"ab_test", configuration}, {"day", std::int64_t{_retentionData->counter}}});
    });
}

std::string SimplifiedAbTestEventsGroup::Serialize() {
    // "null" stands for no load seen yet, and Deserialize turns it back into an empty record, so
    // the next load reports day 0.
    if (!_retentionData) return "null";
    return StoredJson::Json{{"counter", _retentionData->counter}, {"date", StoredJson::FromDate(_retentionData->date)}}
        .dump();
}

void SimplifiedAbTestEventsGroup::Deserialize(std::string_view text) {
    // Cleared before parsing, so text that fails to parse leaves no record behind, not the
    // previous one.
    _retentionData.reset();
    if (text == "null") return;
    const StoredJson::Json json = StoredJson::ParseObject(text);
    const auto* date = StoredJson::Find(json, "date");
    // The day difference is measured from the date, so a counter alone is of no use.
    if (!date) throw std::runtime_error("the retention record has no date");
    _retentionData = RetentionData{StoredJson::Int(json, "counter"), StoredJson::ToDate(*date)};
}

}  // namespace Analytics
