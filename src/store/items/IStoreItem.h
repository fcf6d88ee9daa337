#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class IRewardFee;
class RecurringReward;
class Reward;

// A reward and what it costs.
class IStoreItem {
public:
    using Callback = std::function<void()>;

    virtual ~IStoreItem() = default;

    // Translated.
    virtual std::string Name() const = 0;
    // What its button says.
    virtual std::string FormattedPrice() const = 0;
    virtual Sprite StorePortrait() const = 0;

    virtual std::shared_ptr<Reward> GetReward() const = 0;
    virtual std::shared_ptr<IRewardFee> Fee() const = 0;

    // Pays the fee, then grants the reward. Either callback may be empty.
    virtual void TryToClaim(Callback successCallback = {}, Callback failCallback = {}) = 0;
};

// An item that comes back on a timer.
class IStoreRecurringItem {
public:
    virtual ~IStoreRecurringItem() = default;

    virtual Ref<RecurringReward> GetRecurringReward() const = 0;
};
