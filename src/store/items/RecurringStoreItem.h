#pragma once

#include "ads/VideoPlacement.h"
#include "rewards/recurring/RecurringRewardType.h"
#include "store/items/AStoreItem.h"

// Paid for with one ready use of a timer and, if content names a placement, with a video.
class RecurringStoreItem : public AStoreItem, public IStoreRecurringItem {
    REFLECTED(RecurringStoreItem);

    Ref<RecurringReward> GetRecurringReward() const override;
    std::shared_ptr<IRewardFee> Fee() const override;
    // The time to the next use, while none is ready.
    std::string FormattedPrice() const override;
    bool IsActive() const override;

private:
    RecurringRewardType _recurringRewardType = RecurringRewardType::FreeChest;
    std::optional<VideoPlacement> _placement;
    AdRewardType _adRewardType = AdRewardType::None;
};

// The store's free chest.
class FreeBoxItem : public RecurringStoreItem {
    REFLECTED(FreeBoxItem);

protected:
    void Claim(RewardFeeType paidAs) override;
    ClaimVisuals Visuals() const override;
};
