#pragma once

#include <memory>

#include "engine/core/rx/ReactiveProperty.h"
#include "framework/values/BigValue.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "ui/binding/MediatorData.h"

// What the wheel system hands the wheel window when it opens it: the live balances that the window shows.
struct WheelOfFortuneWindowData : MediatorData {
    ReadOnlyReactiveProperty<BigValue> SoftCurrency;
    ReadOnlyReactiveProperty<int> ResearchPoints;
    ReadOnlyReactiveProperty<int> HardCurrency;
    ReadOnlyReactiveProperty<int> TokenCurrency;
    ReadOnlyReactiveProperty<int> PiggyAmount;
    ReadOnlyReactiveProperty<bool> PiggyBought;
    ReadOnlyReactiveProperty<bool> VipSpinAvailable;
    // The window's own buttons pay for their videos.
    std::shared_ptr<RewardFeeAdd> VideoAdFee;
};
