#pragma once

#include "economy/inventory/ItemCategory.h"
#include "store/items/AStoreItem.h"

// A daily deal: drawn at run time, stored with the save, and sold once.
class CustomStoreItem : public AStoreItem {
    REFLECTED(CustomStoreItem);

    // All that is stored of it.
    struct Deal {
        REFLECTED_RECORD(Deal);

        CustomItemType Type = CustomItemType::ManagerCard;
        RewardData Reward;
        RewardFeeType FeeType = RewardFeeType::AdRequired;
        int Price = 0;
        bool Bought = false;
    };

    CustomStoreItem() = default;
    explicit CustomStoreItem(Deal deal);

    const Deal& GetDeal() const { return _deal; }
    std::shared_ptr<IRewardFee> Fee() const override;
    std::string FormattedPrice() const override;
    bool IsActive() const override { return !_deal.Bought; }
    void TryToClaim(Callback successCallback = {}, Callback failCallback = {}) override;

protected:
    void Claim(RewardFeeType paidAs) override;

private:
    Deal _deal;
};
