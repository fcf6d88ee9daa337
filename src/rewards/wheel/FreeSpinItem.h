#pragma once

#include "engine/core/DateTime.h"
#include "rewards/recurring/RecurringRewardType.h"
#include "store/items/AStoreItem.h"

// Pays for a spin of the wheel with one ready free spin; it grants nothing itself, the spin is the prize.
class FreeSpinItem : public AStoreItem, public IStoreRecurringItem {
    REFLECTED(FreeSpinItem);

    std::string Name() const override { return "Free Spin"; }
    // The time to the next free spin while none is ready, as 01:02:03; else the free label.
    std::string FormattedPrice() const override;
    std::shared_ptr<Reward> GetReward() const override;
    std::shared_ptr<IRewardFee> Fee() const override;
    void TryToClaim(Callback successCallback = {}, Callback failCallback = {}) override;
    Ref<RecurringReward> GetRecurringReward() const override;

protected:
    RecurringRewardType _type = RecurringRewardType::FreeSpin;
    // Made on first use, and kept.
    mutable std::shared_ptr<IRewardFee> _fee;
};

// The same, once the free spin is used: a spin for a video.
class FreeSpinForAdItem : public FreeSpinItem {
    REFLECTED(FreeSpinForAdItem);

    std::string Name() const override { return "Free Spin for Ad"; }
    std::shared_ptr<IRewardFee> Fee() const override;
};
