#pragma once

#include "engine/core/reflection/Enum.h"

// How the player came by something.
enum class GainType {
    Earned = 0,
    Purchased = 1,
    AdReward = 2,
    RedeemCode = 3,
    Cheats = 4,
    Granted = 5,
    GooglePlayPass = 6,
    None = 7,
};
DESCRIBE_ENUM(GainType, Earned, Purchased, AdReward, RedeemCode, Cheats, Granted, GooglePlayPass, None);

// What stands between the player and a reward.
enum class RewardFeeType {
    InApp = 0,
    HardCurrencyPurchase = 1,
    ResearchCurrencyPurchase = 2,
    AdRequired = 3,
    Free = 4,
    Locked = 5,
    Subscription = 6,
};
DESCRIBE_ENUM(RewardFeeType, InApp, HardCurrencyPurchase, ResearchCurrencyPurchase, AdRequired, Free, Locked,
              Subscription);
