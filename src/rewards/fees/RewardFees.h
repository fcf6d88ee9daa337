/*
 * Offers several ways to pay for a reward behind one interface, so a holder can label a button and
 * ask for payment without knowing which kind of fee it has. TryToPayFee makes one attempt and
 * answers through the callbacks. The answer may come before the call returns or later, from a
 * popup, so a holder must not rely on either. RewardFeeWithStack wraps another fee and hands over
 * to it once its saved count is used up.
 */
#pragma once

#include <limits>
#include <memory>

#include "economy/inventory/ItemCategory.h"
#include "rewards/fees/IRewardFee.h"

// Declaring the enum without its values is enough to store a key by value, and keeps the save
// system's header out of this one.
enum class PrefsKeysEnum;

// Costs nothing: the attempt succeeds on the spot, and a failure callback is ignored.
class RewardFeeNone : public IRewardFee {
public:
    double RawValue() const override { return 0; }
    RewardFeeType FeeType() const override { return RewardFeeType::Free; }
    std::string ButtonDescription() const override { return "claim"; }
    void TryToPayFee(Callback successCallback, Callback = {}) override { Report(successCallback); }
};

// Cannot be paid, and says so.
class RewardFeeLocked : public IRewardFee {
public:
    // Greater than any int price, so a locked item compares as the dearest.
    double RawValue() const override { return std::numeric_limits<float>::max(); }
    RewardFeeType FeeType() const override { return RewardFeeType::Locked; }
    std::string ButtonDescription() const override { return "Locked item"; }
    void TryToPayFee(Callback successCallback, Callback failCallback = {}) override;
};

// Paid when its action returns true.
class RewardFeeGeneric : public IRewardFee {
public:
    RewardFeeGeneric(std::string description, std::function<bool()> claimAction, RewardFeeType feeType,
                     double rawValue);

    double RawValue() const override { return _rawValue; }
    RewardFeeType FeeType() const override { return _feeType; }
    std::string ButtonDescription() const override { return _description; }
    void TryToPayFee(Callback successCallback, Callback failCallback = {}) override;

private:
    std::string _description;
    // Must not be empty; it is called without a check.
    std::function<bool()> _claimAction;
    RewardFeeType _feeType;
    double _rawValue;
};

// Gold. With too little, it fails and offers the way to the store.
class RewardFeeHardCurrency : public IRewardFee {
public:
    RewardFeeHardCurrency(int price, std::string itemId, ItemCategory itemCategory, bool forceOpen = false,
                          bool closeRemoveLast = true);

    int Price() const { return _price; }
    double RawValue() const override { return _price; }
    RewardFeeType FeeType() const override { return RewardFeeType::HardCurrencyPurchase; }
    std::string ButtonDescription() const override { return "<sprite name=\"gold\">" + std::to_string(_price); }
    void TryToPayFee(Callback successCallback, Callback failCallback = {}) override;

private:
    void OfferGoldStore() const;

    int _price;
    std::string _itemId;
    ItemCategory _itemCategory;
    // Handed on to the command that opens the store, so it matters only when gold is short.
    bool _forceOpen;
    // Handed on to the window that reports the missing gold.
    bool _closeRemoveLast;
};

// Research points. With too few, it offers the missing ones for gold; closing that offer answers nothing.
class RewardFeeResearch : public IRewardFee {
public:
    RewardFeeResearch(int price, std::string itemId, ItemCategory itemCategory);

    double RawValue() const override { return _price; }
    RewardFeeType FeeType() const override { return RewardFeeType::ResearchCurrencyPurchase; }
    std::string ButtonDescription() const override { return "<sprite name=\"research\">" + std::to_string(_price); }
    void TryToPayFee(Callback successCallback, Callback failCallback = {}) override;

private:
    // Expects `missing` above zero, and takes over the duty to answer.
    void OfferExchange(int missing, Callback successCallback, Callback failCallback) const;

    int _price;
    std::string _itemId;
    ItemCategory _itemCategory;
};

// Free while the player holds stacked uses, and the fallback fee after that. The count lives in the save.
class RewardFeeWithStack : public IRewardFee {
public:
    RewardFeeWithStack(std::shared_ptr<IRewardFee> fallbackFee, PrefsKeysEnum itemPrefsKey);

    int NumItems() const;
    void SetNumItems(int count);
    // Counts from the clamped number, and a negative argument takes uses away. The sum is stored
    // as it is.
    void AddItemToStack(int numItemsToAdd) { SetNumItems(NumItems() + numItemsToAdd); }

    double RawValue() const override;
    // Read from the save at each call, as are the value and the button text, so all three can
    // change between calls when the stack runs out.
    RewardFeeType FeeType() const override;
    std::string ButtonDescription() const override;
    void TryToPayFee(Callback successCallback, Callback failCallback = {}) override;

private:
    // Fees with the same key share one stack.
    PrefsKeysEnum _itemPrefsKey;
    // Must not be null once the stack is empty, since calls then go straight to it.
    std::shared_ptr<IRewardFee> _fallbackFee;
};
