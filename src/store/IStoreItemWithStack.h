#pragma once

#include <memory>

#include "engine/core/reflection/Enum.h"

class Reward;
class RewardFeeWithStack;

enum class StoreItemWithStackType { TimeWarp4H = 0, TimeWarp24H = 1, TimeWarp4hEvent = 2 };
DESCRIBE_ENUM(StoreItemWithStackType, TimeWarp4H, TimeWarp24H, TimeWarp4hEvent);

// A store item of which the player can hold free uses.
class IStoreItemWithStack {
public:
    virtual ~IStoreItemWithStack() = default;

    virtual RewardFeeWithStack& GetRewardFeeWithStack() = 0;
    virtual StoreItemWithStackType StackType() const = 0;
    // What one use gives.
    virtual std::shared_ptr<Reward> StackedReward() = 0;
};
