/*
 * Names the free rewards by which their timers are looked up. The lookup takes the first and last
 * numbers as its bounds, so a value added after FreeHardCurrency is rejected until that test
 * changes.
 */
#pragma once

#include "engine/core/reflection/Enum.h"

enum class RecurringRewardType {
    FreeChest = 0,
    SmallTimeWarp = 1,
    BigTimeWarp = 2,
    SupremePassChest = 3,
    FreeBoxEvent = 4,
    SmallTimeWarpEvent = 5,
    BigTimeWarpEvent = 6,
    SupremePassChestEvent = 7,
    FreeAdChest = 8,
    FreeAdBoxEvent = 9,
    FreeSpin = 10,
    FreeSpinForAd = 11,
    FreeHardCurrency = 12,
};
DESCRIBE_ENUM(RecurringRewardType, FreeChest, SmallTimeWarp, BigTimeWarp, SupremePassChest, FreeBoxEvent,
              SmallTimeWarpEvent, BigTimeWarpEvent, SupremePassChestEvent, FreeAdChest, FreeAdBoxEvent, FreeSpin,
              FreeSpinForAd, FreeHardCurrency);
