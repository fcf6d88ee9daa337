#pragma once

#include "rewards/Reward.h"
#include "store/IStoreItemWithStack.h"

// Free uses of a store item that can be stacked, in the store of the company it names, whichever company is played.
// It looks like that item's reward. Showing or claiming it throws when that store has no such item.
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
    // Those of the company it names; without a name, or for a company that is not there, its template's.
    const AssemblyCompanySettings& OwnSettings() const;
    IStoreItemWithStack& ConnectedItem() const;
    const Reward& ConnectedReward() const { return *ConnectedItem().StackedReward(); }

    int _numItemsToAdd = 0;
    std::string _company;
    StoreItemWithStackType _itemType = StoreItemWithStackType::TimeWarp4H;
};
