#pragma once

#include "rewards/BoxRarity.h"
#include "save/PrefsKeysEnum.h"
#include "store/IStoreItemWithStack.h"
#include "store/items/AStoreItem.h"

// Sold for gold.
class HardCurrencyStoreItem : public AStoreItem {
    REFLECTED(HardCurrencyStoreItem);

    virtual int Price() const { return _price; }
    void SetPrice(int gold) { _price = gold; }
    // For reports; the player reads Name().
    const std::string& Label() const { return _label; }
    void SetLabel(std::string label) { _label = std::move(label); }

    std::shared_ptr<IRewardFee> Fee() const override;

private:
    int _price = 0;
    std::string _label;
};

// Sold for gold, and free while the player holds uses of it.
class HardCurrencyStackStoreItem : public HardCurrencyStoreItem, public IStoreItemWithStack {
    REFLECTED(HardCurrencyStackStoreItem);

    std::shared_ptr<IRewardFee> Fee() const override;

    // Good until the price changes.
    RewardFeeWithStack& GetRewardFeeWithStack() override;
    StoreItemWithStackType StackType() const override { return _type; }
    std::shared_ptr<Reward> StackedReward() override { return GetReward(); }

private:
    StoreItemWithStackType _type = StoreItemWithStackType::TimeWarp4H;
    PrefsKeysEnum _itemPrefsKey = PrefsKeysEnum::NumTimeWarps4H;
    mutable std::shared_ptr<RewardFeeWithStack> _fee;
    mutable int _feePrice = 0;
};

// A chest, at the gold price that the balance gives it for the current rank.
class BoxStoreItem : public HardCurrencyStoreItem {
    REFLECTED(BoxStoreItem);

    int Price() const override;
    bool AvailableInStore() const override;
};
