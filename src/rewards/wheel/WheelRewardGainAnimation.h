#pragma once

#include <memory>

#include "framework/events/GameEvent.h"
#include "framework/values/CurrencyContract.h"
#include "rewards/ResourceType.h"

// Asks the wheel window to fly icons from one of its places to another. The grant travels in the contract, which the
// icons settle as they land; whoever sends it also hands the contract to the site system, so a save pays it anyway.
struct WheelRewardGainAnimation : GameEvent {
    // The places in the wheel window that icons fly between.
    enum class ContractTargetType { HardCurrency, Tokens, PiggyBank, WheelReward, ResearchPoints, Cards };

    std::shared_ptr<CurrencyContract<int>> contract;
    ContractTargetType from{};
    ContractTargetType to{};
    ::ResourceType resourceType{};
    int amount = 0;   // icons
    float delay = 0;  // seconds
};
