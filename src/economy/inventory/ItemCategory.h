/*
 * Names the kinds of item that can be bought or awarded, and the smaller set that daily deals draw
 * on, with a function that leads from the second to the first.
 */
#pragma once

#include "engine/core/reflection/Enum.h"

// What was bought or awarded.
enum class ItemCategory {
    Research = 0,
    Gold = 1,
    TimeWarp = 2,
    Chest = 3,
    ManagerCard = 4,
    ManagerUpgrade = 5,
    Bundle = 6,
    Cash = 7,
    Trophy = 8,
    SeasonPass = 9,
    NoAds = 10,
    Token = 11,
    NoAnalytics = 12,
    PiggyBankBreak = 13,
    FreeVipSpin = 14,
    AbTest = 15,
    LineBoost = 16,
};
DESCRIBE_ENUM(ItemCategory, Research, Gold, TimeWarp, Chest, ManagerCard, ManagerUpgrade, Bundle, Cash, Trophy,
              SeasonPass, NoAds, Token, NoAnalytics, PiggyBankBreak, FreeVipSpin, AbTest, LineBoost);

// What a daily deal can offer.
enum class CustomItemType { ManagerCard = 0, Chest = 1, Gold = 2, Research = 3, Trophies = 4 };
DESCRIBE_ENUM(CustomItemType, ManagerCard, Chest, Gold, Research, Trophies);

namespace CustomItemTypeExtensions {

// A cast would not do, as the numbers differ: Gold is 2 as a CustomItemType but 1 as an
// ItemCategory.
ItemCategory ToItemCategory(CustomItemType customItemType);

}  // namespace CustomItemTypeExtensions
