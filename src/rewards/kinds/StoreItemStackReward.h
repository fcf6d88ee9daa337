#pragma once

#include "rewards/Reward.h"
#include "store/IStoreItemWithStack.h"

// Free uses of a store item that can be stacked. It looks like that item's reward.
// Showing or claiming it throws when the company's store has no such item.
class StoreItemStackReward : public Reward {
    REFLECTED(StoreItemStackReward);

    static std::shared_ptr<StoreItemStackReward> CreateReward(const AssemblyCompany& company,
                                                              StoreItemWithStackType itemType, int numItemsToAdd);

    int NumItemsToAdd() const { return _numItemsToAdd; }
    StoreItemWithStackType ItemType() const { return _itemType; }

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    void ReassignAssemblyCompany(const AssemblyCompany& newCompany) override;
    std::string Name() const override { return ConnectedReward().Name(); }
    std::string Quantity() const override { return std::to_string(_numItemsToAdd) + "x"; }
    bool HasQuantity() const override { return true; }
    RewardLook Look() const override { return ConnectedReward().Look(); }
    std::string ItemId() const override;
    ItemCategory Category() const override { return ConnectedReward().Category(); }

private:
    IStoreItemWithStack& ConnectedItem() const;
    const Reward& ConnectedReward() const { return *ConnectedItem().StackedReward(); }

    int _numItemsToAdd = 0;
    std::string _company;
    StoreItemWithStackType _itemType = StoreItemWithStackType::TimeWarp4H;
};
