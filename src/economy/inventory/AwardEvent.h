/*
 * Describes one award as an event with its source, item and means of payment. The caller may state
 * the pay type outright or pass a fee type or gain type, which the matching constructor converts
 * before delegating, so each way of building the event fills the same five fields.
 */
#pragma once

#include <string>

#include "economy/inventory/GainType.h"
#include "economy/inventory/ItemCategory.h"
#include "framework/events/GameEvent.h"

// A reference is enough here; the .cpp includes the full class to read from it.
class Reward;

enum class AwardSource {
    Unknown = 0,
    Objective = 1,
    Store = 2,
    CodeShare = 3,
    SeasonPassFree = 4,
    SeasonPassPremium = 5,
    SeasonPassMission = 6,
    SupremePass = 7,
    FreeGift = 8,
    RankUp = 9,
    OfflineEarnings = 10,
    LuckyWheelRegular = 11,
    LuckyWheelVip = 12,
    LuckyWheelSpecialRewards = 13,
    LuckyWheelPiggyBank = 14,
};
DESCRIBE_ENUM(AwardSource, Unknown, Objective, Store, CodeShare, SeasonPassFree, SeasonPassPremium, SeasonPassMission,
              SupremePass, FreeGift, RankUp, OfflineEarnings, LuckyWheelRegular, LuckyWheelVip,
              LuckyWheelSpecialRewards, LuckyWheelPiggyBank);

// The two conversions in AwardEvent never yield ChipsCurrencyPurchase or FreeVipSpin, so a caller
// that means one of these has to pass it directly.
enum class AwardPayType {
    Free = 0,
    Ad = 1,
    InApp = 2,
    HardCurrencyPurchase = 3,
    ResearchCurrencyPurchase = 4,
    Subscription = 5,
    Unknown = 6,
    ChipsCurrencyPurchase = 7,
    FreeVipSpin = 8,
};
DESCRIBE_ENUM(AwardPayType, Free, Ad, InApp, HardCurrencyPurchase, ResearchCurrencyPurchase, Subscription, Unknown,
              ChipsCurrencyPurchase, FreeVipSpin);

// The player was given something: what, from where, and how it was paid for.
struct AwardEvent : GameEvent {
    static AwardPayType ConvertRewardFeeTypeToPayType(RewardFeeType feeType);
    static AwardPayType ConvertGainTypeToPayType(GainType gainType);

    AwardEvent(AwardSource source, ItemCategory category, std::string id, std::string quantity, AwardPayType payType);
    AwardEvent(const Reward& reward, AwardSource source, AwardPayType payType);
    // The type of the last argument picks the conversion: RewardFeeType::AdRequired here and
    // GainType::AdReward below both become Ad.
    AwardEvent(const Reward& reward, AwardSource source, RewardFeeType feeType)
        : AwardEvent(reward, source, ConvertRewardFeeTypeToPayType(feeType)) {}
    AwardEvent(const Reward& reward, AwardSource source, GainType gainType)
        : AwardEvent(reward, source, ConvertGainTypeToPayType(gainType)) {}

    AwardSource Source;
    ItemCategory Category;
    std::string Id;
    // Text and not a number, so it has to be parsed before any arithmetic.
    std::string Quantity;
    AwardPayType Pay;
};
