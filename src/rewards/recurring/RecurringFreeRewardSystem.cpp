/*
 * Builds one countdown for each free reward from a table of save keys and a rule of period and
 * cap, and hands the countdowns out by type. AwakeSystem reads the balance settings, creates the
 * timers and listens for subscription changes, which alter the speed of the small time warps. The
 * season pass's gifts have no reward type, so they live beside the map and need their own line
 * wherever the timers are disposed or saved. RemoveSystem undoes all of it.
 */
#include "rewards/recurring/RecurringFreeRewardSystem.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "rewards/recurring/RecurringRewardWithNotifications.h"
#include "rewards/wheel/WheelOfFortuneConfig.h"
#include "save/PrefsKeysEnum.h"
#include "store/StoreEvents.h"
#include "store/StoreItemSettings.h"

namespace {

constexpr int Hour = 3600;
constexpr int Day = 24 * Hour;

struct Rule {
    int periodSeconds;
    int cap;
};

// The timers that the balance sets: the store's, and the wheel's.
struct ConfiguredRules {
    Rule chest{};
    Rule adChest{};
    Rule spin{};
    Rule adSpin{};
};

// The store gives its period in hours, so 4 becomes 14400 seconds; the wheel's cooldown goes in
// unconverted, as seconds. The free and the ad version of a reward share one period and differ
// only in their cap.
ConfiguredRules ReadRules() {
    ConfiguredRules rules;
    const StoreItemSettings& store = StoreItemSettings::Current();
    rules.chest = {store.FreeChestHours * Hour, store.FreeChestBox};
    rules.adChest = {store.FreeChestHours * Hour, store.FreeChestAdBox};
    const WheelOfFortuneConfig::WheelData& wheel = GameSettings::GetSetting<WheelOfFortuneConfig>()->CurrentWheel;
    rules.spin = {wheel.freeSpinCooldown, wheel.freeSpinsAmount};
    rules.adSpin = {wheel.freeSpinCooldown, wheel.adSpinsAmount};
    return rules;
}

// The scale divides the period: at 2, the four hours of a small warp become two.
float SmallTimeWarpScale() { return StoreItemSettings::Current().IsAnySubscriptionActive() ? 2 : 1; }

std::shared_ptr<RecurringReward> MakeTimer(Rule rule, PrefsKeysEnum amountKey, PrefsKeysEnum timerKey,
                                           float scale = 1) {
    return std::make_shared<RecurringReward>(static_cast<float>(rule.periodSeconds), rule.cap, amountKey, timerKey,
                                             scale);
}

struct TimerKeys {
    RecurringRewardType type;
    RecurringFreeRewardSystem::SavedTimer keys;
};

using enum PrefsKeysEnum;
using Kind = RecurringRewardType;

// AwakeSystem creates a timer for each row, and AllSavedTimers copies the keys from here. A type
// without a row, such as FreeHardCurrency, gets no timer, and a new row runs on the daily rule
// until RuleOf has a case for it.
constexpr TimerKeys Timers[] = {
    {Kind::FreeChest, {NumFreeBoxes, FreeBoxTimeStamp}},
    {Kind::FreeAdChest, {NumFreeAdBoxes, FreeAdBoxTimeStamp}},
    {Kind::FreeBoxEvent, {NumFreeBoxEventCompany, FreeBoxTimeStampEventCompany}},
    {Kind::FreeAdBoxEvent, {NumFreeAdBoxEventCompany, FreeAdBoxTimeStampEventCompany}},
    {Kind::SupremePassChest, {SupremePassChestAmount, SupremePassChestTimer}},
    {Kind::SupremePassChestEvent, {SupremePassChestAmountEvent, SupremePassChestTimerEvent}},
    {Kind::SmallTimeWarp, {SmallFreeTimeWarpAmount, SmallFreeTimeWarpTimeStamp}},
    {Kind::SmallTimeWarpEvent, {SmallFreeTimeWarpAmountEvent, SmallFreeTimeWarpTimeStampEvent}},
    {Kind::BigTimeWarp, {BigFreeTimeWarpAmount, BigFreeTimeWarpTimeStamp}},
    {Kind::BigTimeWarpEvent, {BigFreeTimeWarpAmountEvent, BigFreeTimeWarpTimeStampEvent}},
    {Kind::FreeSpin, {NumFreeSpins, FreeSpinTimeStamp}},
    {Kind::FreeSpinForAd, {NumFreeSpinsForAd, FreeSpinForAdTimeStamp}},
};
constexpr RecurringFreeRewardSystem::SavedTimer SeasonPassGifts{FreeGiftsAmount, FreeGiftsTimeStamp};

// Built at compile time: the twelve rows above plus the season pass's gifts make thirteen entries.
// It has static storage, so the span from SavedTimers stays valid.
constexpr auto AllSavedTimers = [] {
    std::array<RecurringFreeRewardSystem::SavedTimer, std::size(Timers) + 1> all{};
    for (std::size_t i = 0; i < std::size(Timers); ++i) all[i] = Timers[i].keys;
    all.back() = SeasonPassGifts;
    return all;
}();

Rule RuleOf(Kind type, const ConfiguredRules& rules) {
    constexpr Rule Daily{Day, 1};
    constexpr Rule SmallWarp{4 * Hour, 1};
    switch (type) {
        case Kind::FreeChest:
        case Kind::FreeBoxEvent: return rules.chest;
        case Kind::FreeAdChest:
        case Kind::FreeAdBoxEvent: return rules.adChest;
        case Kind::SmallTimeWarp:
        case Kind::SmallTimeWarpEvent: return SmallWarp;
        case Kind::FreeSpin: return rules.spin;
        case Kind::FreeSpinForAd: return rules.adSpin;
        // The supreme pass chests and the big time warps end up here, with one reward every 86400
        // seconds.
        default: return Daily;
    }
}

bool IsSmallTimeWarp(Kind type) { return type == Kind::SmallTimeWarp || type == Kind::SmallTimeWarpEvent; }

}  // namespace

DESCRIBE(RecurringFreeRewardSystem) { type.Base<GameSystem>(); }

std::span<const RecurringFreeRewardSystem::SavedTimer> RecurringFreeRewardSystem::SavedTimers() {
    return AllSavedTimers;
}

void RecurringFreeRewardSystem::AwakeSystem() {
    const ConfiguredRules rules = ReadRules();
    const float warpScale = SmallTimeWarpScale();
    _timers.clear();
    for (const auto& [type, keys] : Timers) {
        const Rule rule = RuleOf(type, rules);
        // The event's free box is the one that reminds the player.
        if (type == Kind::FreeBoxEvent)
            _timers.emplace(
                type, std::make_shared<RecurringRewardWithNotifications>(
                          static_cast<float>(rule.periodSeconds), rule.cap, keys.amount, keys.stamp,
                          FreeBoxEventNotificationId, "notifications_free_box_title", "notifications_free_box_text"));
        else
            _timers.emplace(type, MakeTimer(rule, keys.amount, keys.stamp, IsSmallTimeWarp(type) ? warpScale : 1));
    }
    _seasonPassFreeGifts = MakeTimer({3 * Hour, 1}, SeasonPassGifts.amount, SeasonPassGifts.stamp);

    const auto refreshScale = [this] { RefreshTimeWarpScale(); };
    // Both events share one handler, because it does not look at the event but asks the store
    // settings again whether a subscription is active.
    _disposables += EventsManager::AddListener<SubscriptionBoughtOrRenewedGameEvent>(refreshScale);
    _disposables += EventsManager::AddListener<SubscriptionPurchaseFailedGameEvent>(refreshScale);
}

void RecurringFreeRewardSystem::RemoveSystem() {
    // The tick and the clock listener of a timer capture its address, so they are stopped before
    // the map lets go of it.
    for (const auto& [type, timer] : _timers) timer->Dispose();
    if (_seasonPassFreeGifts) _seasonPassFreeGifts->Dispose();
    _disposables.Clear();
    _timers.clear();
    _seasonPassFreeGifts.reset();
}

Ref<RecurringReward> RecurringFreeRewardSystem::GetRecurringReward(RecurringRewardType type) const {
    // The test relies on FreeChest being the lowest number and FreeHardCurrency the highest: 13
    // throws, while 12 passes and finds no timer.
    if (type < RecurringRewardType::FreeChest || type > RecurringRewardType::FreeHardCurrency)
        throw std::out_of_range(fmt::format("type: {} is no recurring reward", Enum::Number(type)));
    const auto timer = _timers.find(type);
    return timer != _timers.end() ? timer->second : nullptr;
}

// Writes the counts only; a stamp is stored by the timer itself at the moment its period restarts.
void RecurringFreeRewardSystem::Save() const {
    for (const auto& [type, timer] : _timers) timer->Save();
    if (_seasonPassFreeGifts) _seasonPassFreeGifts->Save();
}

// Needs the timers that AwakeSystem creates, since both lookups are used without a test. The stamp
// stays where it is: with three hours gone of a four-hour period, a change to scale 2 puts the due
// time an hour in the past, and the next tick credits the reward.
void RecurringFreeRewardSystem::RefreshTimeWarpScale() {
    for (const auto type : {RecurringRewardType::SmallTimeWarp, RecurringRewardType::SmallTimeWarpEvent})
        GetRecurringReward(type)->SetTimeScale(SmallTimeWarpScale());
}
