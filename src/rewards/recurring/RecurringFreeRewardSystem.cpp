#include "rewards/recurring/RecurringFreeRewardSystem.h"

#include <fmt/format.h>

#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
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

float SmallTimeWarpScale() { return StoreItemSettings::Current().IsAnySubscriptionActive() ? 2 : 1; }

std::shared_ptr<RecurringReward> MakeTimer(Rule rule, PrefsKeysEnum amountKey, PrefsKeysEnum timerKey,
                                           float scale = 1) {
    return std::make_shared<RecurringReward>(static_cast<float>(rule.periodSeconds), rule.cap, amountKey, timerKey,
                                             scale);
}

}  // namespace

DESCRIBE(RecurringFreeRewardSystem) { type.Base<GameSystem>(); }

void RecurringFreeRewardSystem::AwakeSystem() {
    using enum PrefsKeysEnum;
    using Kind = RecurringRewardType;
    constexpr Rule Daily{Day, 1};
    constexpr Rule SmallWarp{4 * Hour, 1};
    const ConfiguredRules rules = ReadRules();
    const float warpScale = SmallTimeWarpScale();

    _timers = {
        {Kind::FreeChest, MakeTimer(rules.chest, NumFreeBoxes, FreeBoxTimeStamp)},
        {Kind::FreeAdChest, MakeTimer(rules.adChest, NumFreeAdBoxes, FreeAdBoxTimeStamp)},
        {Kind::FreeBoxEvent, MakeTimer(rules.chest, NumFreeBoxEventCompany, FreeBoxTimeStampEventCompany)},
        {Kind::FreeAdBoxEvent, MakeTimer(rules.adChest, NumFreeAdBoxEventCompany, FreeAdBoxTimeStampEventCompany)},
        {Kind::SupremePassChest, MakeTimer(Daily, SupremePassChestAmount, SupremePassChestTimer)},
        {Kind::SupremePassChestEvent, MakeTimer(Daily, SupremePassChestAmountEvent, SupremePassChestTimerEvent)},
        {Kind::SmallTimeWarp, MakeTimer(SmallWarp, SmallFreeTimeWarpAmount, SmallFreeTimeWarpTimeStamp, warpScale)},
        {Kind::SmallTimeWarpEvent,
         MakeTimer(SmallWarp, SmallFreeTimeWarpAmountEvent, SmallFreeTimeWarpTimeStampEvent, warpScale)},
        {Kind::BigTimeWarp, MakeTimer(Daily, BigFreeTimeWarpAmount, BigFreeTimeWarpTimeStamp)},
        {Kind::BigTimeWarpEvent, MakeTimer(Daily, BigFreeTimeWarpAmountEvent, BigFreeTimeWarpTimeStampEvent)},
        {Kind::FreeSpin, MakeTimer(rules.spin, NumFreeSpins, FreeSpinTimeStamp)},
        {Kind::FreeSpinForAd, MakeTimer(rules.adSpin, NumFreeSpinsForAd, FreeSpinForAdTimeStamp)},
    };
    _seasonPassFreeGifts = MakeTimer({3 * Hour, 1}, FreeGiftsAmount, FreeGiftsTimeStamp);

    const auto refreshScale = [this] { RefreshTimeWarpScale(); };
    _disposables += EventsManager::AddListener<SubscriptionBoughtOrRenewedGameEvent>(refreshScale);
    _disposables += EventsManager::AddListener<SubscriptionPurchaseFailedGameEvent>(refreshScale);
}

void RecurringFreeRewardSystem::RemoveSystem() {
    _disposables.Clear();
    _timers.clear();
    _seasonPassFreeGifts.reset();
}

Ref<RecurringReward> RecurringFreeRewardSystem::GetRecurringReward(RecurringRewardType type) const {
    if (type < RecurringRewardType::FreeChest || type > RecurringRewardType::FreeHardCurrency)
        throw std::out_of_range(fmt::format("type: {} is no recurring reward", Enum::Number(type)));
    const auto timer = _timers.find(type);
    return timer != _timers.end() ? timer->second : nullptr;
}

void RecurringFreeRewardSystem::Save() const {
    for (const auto& [type, timer] : _timers) timer->Save();
    if (_seasonPassFreeGifts) _seasonPassFreeGifts->Save();
}

void RecurringFreeRewardSystem::RefreshTimeWarpScale() {
    for (const auto type : {RecurringRewardType::SmallTimeWarp, RecurringRewardType::SmallTimeWarpEvent})
        GetRecurringReward(type)->SetTimeScale(SmallTimeWarpScale());
}
