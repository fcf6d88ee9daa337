/*
 * Reports what happens around the store: real purchases, virtual currency spent and gained, store
 * visits, subscription offers and time warps. Most handlers translate one event into one report
 * straight away. Two groups must join several events first: TimeWarpEventGroup waits for the warp
 * and its store claim, and PurchaseIapEventsGroupV2 follows open windows and started purchases to
 * learn where a purchase began. That joining state is held in memory only. One successful purchase
 * event can reach three groups here, each of which builds its own report from it.
 */
#include "analytics/groups/StoreEventsGroups.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analytics/AnalyticsSystem.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/groups/GroupFacts.h"
#include "economy/inventory/CurrencyEvents.h"
#include "engine/core/reflection/Enum.h"
#include "framework/values/BigValue.h"
#include "rewards/Reward.h"
#include "rewards/fees/RewardFees.h"
#include "rewards/kinds/TimeWarpReward.h"
#include "store/purchases/IInApp.h"
#include "ui/window/DialogRequests.h"
#include "windows/lock/LockView.h"

namespace Analytics {

// Trims the text, admits only characters of a plain number, then converts it and demands that all
// of it was used. " 4.99 " gives 4.99, while "1,299.99" and "$4.99" give 0 because of the comma
// and the currency sign. The sign isn't checked, so "-1" gives -1. Callers can't tell a rejected
// text from a price of 0.
float ParseUsdPrice(std::string_view text) {
    // Plain comparisons depend neither on the locale nor on the sign of char, as std::isspace
    // would.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // Digits, one sign, a point and an exponent; a group separator, a hexadecimal or a word make no price.
    if (text.empty() || !std::ranges::all_of(text, [](char c) {
            // This filter has to come before strtof, which by itself accepts "inf", "nan" and
            // hexadecimal such as "0x10".
            return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
        }))
        return 0;
    // strtof needs a terminating null, which a string_view doesn't promise, so the text is copied.
    const std::string held(text);
    char* end = nullptr;
    const float price = std::strtof(held.c_str(), &end);
    // Allowed characters in a wrong order end the conversion early: "4.99-5" stops at the minus,
    // end falls short of the text's end, and the result is 0. "1e99" is too large for a float,
    // becomes infinity and is turned into 0 too.
    return end == held.c_str() + held.size() && std::isfinite(price) ? price : 0;
}

void InAppEventsGroup::Initialize() {
    SubscribeToEventsSystem<InAppPurchaseSuccessGameEvent>([](const InAppPurchaseSuccessGameEvent& event) {
        // The product's identifier is needed for both the payment record and the event, so a
        // purchase without a product is reported by neither.
        if (!event.InApp) return;
        const float price = ParseUsdPrice(event.UsdPrice);
        StandardParameters& standard = GroupFacts::Standard();
        const AnalyticsParameters parameters{
            {"iap_name", event.InApp->Identifier()},
            {"real_amount_usd", double{price}},
            {"is_player_subscriber", SimplifiedAnalyticsUtils::GetIsPlayerSubscriber()},
            {"factory_name", GroupFacts::CompanyNameKey()},
            {"first_launch_version", GroupFacts::FirstLaunchVersion()},
        };
        // The payment record and the "purchase_iap" event are separate calls fed by the same
        // parsed price. A text that ParseUsdPrice rejects still produces both, with an amount of
        // 0.
        AnalyticsSystem::RealPayment(event.PurchaseToken, price, event.InApp->Identifier(), "USD");
        AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "purchase_iap",
                                  standard.MergeFirstLaunchDate(standard.Merge(parameters)));
    });
    // Both come while the game starts, before this group listens: the analytics holds them until it does.
    const auto debug = [](std::string_view name, const std::string& storeId) {
        const AnalyticsParameters parameters{{"name", std::string(name)}, {"inapp", storeId}};
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "app_debug", parameters);
        AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "app_debug", parameters);
    };
    AnalyticsSystem& analytics = *Systems::Get<AnalyticsSystem>();
    // The handlers outlive this call, so each takes its own copy of debug; a reference would
    // dangle once Initialize returns. The lambda itself captures nothing, which makes the copy
    // cheap.
    analytics.SubscribeHeld<InAppNotFinalizedEvent>(
        *this, [debug](const InAppNotFinalizedEvent& event) { debug("InAppNotFinished", event.storeId); });
    analytics.SubscribeHeld<InAppFailEvent>(
        *this, [debug](const InAppFailEvent& event) { debug("LogInAppRewardFail", event.storeId); });
}

namespace {

// Takes the common CurrencySpendGameEvent, so gold and research points share one path and the
// caller names the currency. Each spending yields two records: the InAppPurchase call and the
// "purchase_item" event with further parameters.
void ReportSpending(const CurrencySpendGameEvent& event, std::string_view currency) {
    const AnalyticsParameters parameters{
        {"item_id", event.ItemId},
        {"item_category", Enum::Name(event.Category)},
        {"virtual_currency", std::string(currency)},
        {"virtual_amount", std::int64_t{event.Quantity}},
        {"is_player_subscriber", SimplifiedAnalyticsUtils::GetIsPlayerSubscriber()},
        {"factory_name", GroupFacts::CompanyNameKey()},
        {"first_launch_version", GroupFacts::FirstLaunchVersion()},
    };
    AnalyticsSystem::InAppPurchase(event.ItemId, Enum::Name(event.Category), 1, event.Quantity, currency);
    AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "purchase_item", GroupFacts::Standard().Merge(parameters));
}

// The Firebase counterpart of ReportSpending: the same event fields under other keys, in a single
// event. PurchaseItemEventsGroup and VirtualCurrencySpendEventsGroupV2 subscribe to the same two
// events, so one spending is reported through both paths when both groups are initialized.
void ReportSpendingV2(const CurrencySpendGameEvent& event, std::string_view currency) {
    AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "virtual_currency_spend_event",
                              AnalyticsSystem::RefreshUserProperties({
                                  {"purchase_name", event.ItemId},
                                  {"purchase_type", Enum::Name(event.Category)},
                                  {"currency_type", std::string(currency)},
                                  {"currency_spent", std::int64_t{event.Quantity}},
                              }));
}

}  // namespace

void PurchaseItemEventsGroup::Initialize() {
    SubscribeToEventsSystem<HardCurrencySpendGameEvent>(
        [](const HardCurrencySpendGameEvent& event) { ReportSpending(event, AnalyticsSystem::GoldCurrencyName); });
    SubscribeToEventsSystem<ResearchPointsSpendGameEvent>([](const ResearchPointsSpendGameEvent& event) {
        ReportSpending(event, AnalyticsSystem::ResearchCurrencyName);
    });
}

void VirtualCurrencySpendEventsGroupV2::Initialize() {
    SubscribeToEventsSystem<HardCurrencySpendGameEvent>(
        [](const HardCurrencySpendGameEvent& event) { ReportSpendingV2(event, AnalyticsSystem::GoldCurrencyName); });
    SubscribeToEventsSystem<ResearchPointsSpendGameEvent>([](const ResearchPointsSpendGameEvent& event) {
        ReportSpendingV2(event, AnalyticsSystem::ResearchCurrencyName);
    });
}

// The views point at string literals and so stay valid for the whole run. An entry point without a
// case gives "invalid_parameter", so the visit is still reported.
std::string_view OpenStoreEventGroup::EntryPointText(StoreEntryPoint entryPoint) {
    switch (entryPoint) {
        case StoreEntryPoint::Hud: return "shop_icon";
        case StoreEntryPoint::AddCurrencySoft: return "cash_plus";
        case StoreEntryPoint::AddCurrencyResearch: return "research_plus";
        case StoreEntryPoint::AddCurrencyHard: return "gold_plus";
        case StoreEntryPoint::ResearchToGoldExchange: return "research_exchange";
        case StoreEntryPoint::NotEnoughGold: return "not_enough_gold";
        case StoreEntryPoint::TimeWarps: return "time_warps";
        case StoreEntryPoint::MissionsGoTo: return "missions_goto";
    }
    return "invalid_parameter";
}

void OpenStoreEventGroup::Initialize() {
    SubscribeToEventsSystem<StoreOpenedGameEvent>([](const StoreOpenedGameEvent& event) {
        AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "open_shop",
                                  AnalyticsParameters{
                                      {"entry_point", std::string(EntryPointText(event.EntryPoint))},
                                      {"factory_name", GroupFacts::CompanyNameKey()},
                                  });
    });
}

// Gains go to CurrencyAccrual instead of LogEvent, so no standard parameters are merged in here.
void CurrencyAccrualEventsGroup::Initialize() {
    SubscribeToEventsSystem<HardCurrencyGainGameEvent>([](const HardCurrencyGainGameEvent& event) {
        AnalyticsSystem::CurrencyAccrual(event.Value, AnalyticsSystem::GoldCurrencyName, event.Gain);
    });
    SubscribeToEventsSystem<ResearchGainGameEvent>([](const ResearchGainGameEvent& event) {
        AnalyticsSystem::CurrencyAccrual(event.Value, AnalyticsSystem::ResearchCurrencyName, event.Gain);
    });
}

namespace {

// Window reports have no price or product, so they pass 0 as the price and the window's type,
// "Triple" or "Single", as iap_name. Only "BoughtOffer" fills both from a purchase.
void ReportSubscriptionOffer(float price, std::string inAppName, std::string_view action) {
    StandardParameters& standard = GroupFacts::Standard();
    const AnalyticsParameters parameters{
        {"action", std::string(action)},
        {"real_amount_usd", double{price}},
        {"iap_name", std::move(inAppName)},
        {"player_was_subscriber", SimplifiedAnalyticsUtils::GetWasPlayerSubscriber()},
        {"first_launch_version", GroupFacts::FirstLaunchVersion()},
    };
    AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "subscription_offer",
                              standard.MergeFirstLaunchDate(standard.Merge(parameters)));
}

}  // namespace

void SubscriptionsEventsGroup::Initialize() {
    SubscribeToEventsSystem<SubscriptionWindowEvent>([](const SubscriptionWindowEvent& event) {
        // The flag is text, not a bool, hence the comparison with "True". It silences window
        // reports for current subscribers; the purchase handler below has no such check.
        if (SimplifiedAnalyticsUtils::GetIsPlayerSubscriber() == "True") return;
        const std::string_view action = event.WindowState == SubscriptionWindowEvent::State::Appeared ? "AppearedWindow"
                                        : event.WindowState == SubscriptionWindowEvent::State::Canceled
                                            ? "CanceledWindow"
                                            : "";
        // Only appearing and canceling are reported; any other window state leaves the action
        // empty and ends here.
        if (action.empty()) return;
        ReportSubscriptionOffer(0, event.WindowType == SubscriptionWindowEvent::Type::Triple ? "Triple" : "Single",
                                action);
    });
    SubscribeToEventsSystem<InAppPurchaseSuccessGameEvent>([](const InAppPurchaseSuccessGameEvent& event) {
        // The purchase event covers all products, so those that aren't an ISubscription are left
        // out here.
        if (!event.InApp.As<ISubscription>()) return;
        ReportSubscriptionOffer(ParseUsdPrice(event.UsdPrice), event.InApp->Identifier(), "BoughtOffer");
    });
}

// The comparisons are strict, so exactly one of a unit falls through to the next smaller one: 60
// seconds is 1 minute, not more, and gives "60s", while 90 seconds gives "1.5m". Zero and negative
// spans end up in seconds.
std::string TimeWarpEventGroup::FormatTimeSpan(TimeSpan span) {
    if (span.TotalDays() > 1) return fmt::format("{}d", span.TotalDays());
    if (span.TotalHours() > 1) return fmt::format("{}h", span.TotalHours());
    if (span.TotalMinutes() > 1) return fmt::format("{}m", span.TotalMinutes());
    return fmt::format("{}s", span.TotalSeconds());
}

// The warp and the claim may come in either order: each handler stores its half and tries to
// report. A lone half waits, and a newer event of the same kind replaces it.
void TimeWarpEventGroup::Initialize() {
    SubscribeToEventsSystem<TimeWarpGameEvent>([this](const TimeWarpGameEvent& event) {
        _timeWarpEventData = event;
        TryToReportEvent();
    });
    SubscribeToEventsSystem<StoreItemClaimedGameEvent>([this](const StoreItemClaimedGameEvent& event) {
        // Claims of other rewards must not be stored, since TryToReportEvent casts the stored
        // reward to TimeWarpReward without checking again.
        if (!dynamic_cast<const TimeWarpReward*>(event.Reward.get())) return;
        _storeItemClaimedEventData = event;
        TryToReportEvent();
    });
}

void TimeWarpEventGroup::TryToReportEvent() {
    if (!_timeWarpEventData || !_storeItemClaimedEventData) return;
    const StoreItemClaimedGameEvent& claim = *_storeItemClaimedEventData;
    const auto* reward = static_cast<const TimeWarpReward*>(claim.Reward.get());
    // A fee of another kind, or none at all, makes this null, and the price is then reported as 0.
    // Only a gold fee gives a price.
    const auto* gold = dynamic_cast<const RewardFeeHardCurrency*>(claim.Fee.get());
    const AnalyticsParameters parameters{
        {"time_warp_name", claim.Name},
        {"time_warp_duration", FormatTimeSpan(TimeSpan::FromSeconds(reward->WarpTime()))},
        {"coins_received_amount", RoundToVisible(_timeWarpEventData->GainedCash.mainValue)},
        {"price", std::int64_t{gold ? gold->Price() : 0}},
        {"is_player_subscriber", SimplifiedAnalyticsUtils::GetIsPlayerSubscriber()},
        {"factory_name", GroupFacts::CompanyNameKey()},
    };
    // Both halves are cleared so that neither is paired twice. This must come after the parameters
    // are built, because claim, reward and gold all refer to what the optionals hold.
    _timeWarpEventData.reset();
    _storeItemClaimedEventData.reset();
    AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "time_warp", GroupFacts::Standard().Merge(parameters));
}

// With windows "A" and then "B" open, a purchase attempt records "B". The success event then
// reports "B" even if that window has closed meanwhile, because the place was noted at the
// attempt.
void PurchaseIapEventsGroupV2::Initialize() {
    SubscribeToEventsSystem<InAppPurchaseSuccessGameEvent>([this](const InAppPurchaseSuccessGameEvent& event) {
        if (!event.InApp) return;
        // Stays "None" when no attempt was recorded for this product.
        std::string location = "None";
        const auto started = std::ranges::find(_iaps, event.InApp, &std::pair<Ref<IInApp>, std::string>::first);
        if (started != _iaps.end()) {
            // The text is moved out before erase destroys the entry. Erasing lets the next attempt
            // at the same product record a new place.
            location = std::move(started->second);
            _iaps.erase(started);
        }
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "purchase_iap_event",
                                  AnalyticsSystem::RefreshUserProperties({
                                      {"price_usd", event.UsdPrice},
                                      {"iap_name", event.InApp->Identifier()},
                                      {"purchase_location", location},
                                  }));
    });
    SubscribeToEventsSystem<OpenDialogGameEvent>([this](const OpenDialogGameEvent& event) {
        // The lock that a purchase puts up is no place to buy from.
        const Ref<UIWindow>& window = event.OpenDialogVO.WindowPrefab.Get();
        if (!window || window.As<LockView>()) return;
        const std::string name = event.OpenDialogVO.WindowName();
        // A name is held once and keeps its first position, so opening a window that is already
        // listed doesn't make it the latest.
        if (std::ranges::find(_windows, name) == _windows.end()) _windows.push_back(name);
    });
    SubscribeToEventsSystem<CloseDialogGameEvent>(
        [this](const CloseDialogGameEvent& event) { std::erase(_windows, event.CloseDialogVO.DialogName); });
    SubscribeToEventsSystem<TryPurchaseInAppGameEvent>([this](const TryPurchaseInAppGameEvent& event) {
        if (!event.Item) return;
        // The first attempt wins: until a success removes the entry, further attempts at the same
        // product keep the place recorded first.
        if (std::ranges::find(_iaps, event.Item, &std::pair<Ref<IInApp>, std::string>::first) != _iaps.end()) return;
        _iaps.emplace_back(event.Item, _windows.empty() ? std::string("None") : _windows.back());
    });
}

}  // namespace Analytics
