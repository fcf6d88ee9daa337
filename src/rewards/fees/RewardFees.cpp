/*
 * Carries out the attempts to pay. The currency fees check the balance, spend, and only then
 * report success, so the holder's callback already sees the lowered balance. When gold is short, a
 * window leads to the store and the attempt fails; when research points are short, the answer is
 * left to an exchange popup. The stacked fee either takes one use from the save or passes both
 * callbacks on to its fallback.
 */
#include "rewards/fees/RewardFees.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "framework/settings/GameSettings.h"
#include "rewards/CurrentCompany.h"
#include "save/SaveSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"
#include "windows/managers/ExchangeCurrencyPopup.h"
#include "windows/store/StoreCommands.h"
#include "windows/store/claim/NotEnoughGemsWindow.h"

void RewardFeeLocked::TryToPayFee(Callback, Callback failCallback) {
    // The failure is reported before the warning opens, so whatever the holder does in answer
    // comes first. The success callback has no name here because this fee cannot succeed.
    Report(failCallback);
    GeneralInfoWindowData warning;
    warning.WindowType = GeneralInfoWindowType::Warning;
    warning.TextKey = "Cannot purchase item";
    OpenWindowCommand<GeneralInfoWindow, GeneralInfoWindowData>(warning).Execute();
}

RewardFeeGeneric::RewardFeeGeneric(std::string description, std::function<bool()> claimAction, RewardFeeType feeType,
                                   double rawValue)
    : _description(std::move(description)),
      _claimAction(std::move(claimAction)),
      _feeType(feeType),
      _rawValue(rawValue) {}

void RewardFeeGeneric::TryToPayFee(Callback successCallback, Callback failCallback) {
    // The action runs once per attempt, and its result picks the callback. It must hold a
    // function, since calling an empty std::function throws.
    Report(_claimAction() ? successCallback : failCallback);
}

RewardFeeHardCurrency::RewardFeeHardCurrency(int price, std::string itemId, ItemCategory itemCategory, bool forceOpen,
                                             bool closeRemoveLast)
    : _price(price),
      _itemId(std::move(itemId)),
      _itemCategory(itemCategory),
      _forceOpen(forceOpen),
      _closeRemoveLast(closeRemoveLast) {}

void RewardFeeHardCurrency::TryToPayFee(Callback successCallback, Callback failCallback) {
    const auto inventory = GameSettings::GetSetting<PlayerInventory>();
    // A balance equal to the price is enough: with a price of 50, 50 gold pays and 49 leads to the
    // store.
    if (inventory->HardCurrency.Value() < _price) {
        OfferGoldStore();
        return Report(failCallback);
    }
    inventory->SpendHardCurrency(_price, _itemId, _itemCategory);
    Report(successCallback);
}

void RewardFeeHardCurrency::OfferGoldStore() const {
    NotEnoughGemsWindowData data;
    // The button is pressed after this method has returned, so the lambda keeps its own copy of
    // the flag and does not reach back into the fee.
    data.ButtonAction = [forceOpen = _forceOpen] {
        OpenStoreCommand(forceOpen, StoreSectionType::HardCurrency, StoreEntryPoint::NotEnoughGold).Execute();
    };
    OpenWindowCommand<NotEnoughGemsWindow, NotEnoughGemsWindowData>(
        data, {.forceShow = true, .closeRemoveLast = _closeRemoveLast})
        .Execute();
}

RewardFeeResearch::RewardFeeResearch(int price, std::string itemId, ItemCategory itemCategory)
    : _price(price), _itemId(std::move(itemId)), _itemCategory(itemCategory) {}

void RewardFeeResearch::TryToPayFee(Callback successCallback, Callback failCallback) {
    AssemblyCompany& company = CurrentCompany::Get();
    // With a price of 30 and 12 points, 18 are missing and the popup takes over the answer. Zero
    // or less means that the points suffice.
    if (const int missing = _price - company.ResearchPoints.Value(); missing > 0)
        return OfferExchange(missing, std::move(successCallback), std::move(failCallback));
    company.SpendResearchPoints(_price, _itemId, _itemCategory);
    Report(successCallback);
}

void RewardFeeResearch::OfferExchange(int missing, Callback successCallback, Callback failCallback) const {
    ExchangeCurrencyData offer = ExchangeCurrencyData::ForMissingResearch(missing, _itemId, _itemCategory);
    offer.StoreOpeningPolicy = StoreOpenPolicy::Open;
    // Both callbacks are copied into the offer because they are used only when the popup gives its
    // result. No points are spent by this class on this path.
    offer.ResultCallback = [=](bool paid) { Report(paid ? successCallback : failCallback); };
    OpenWindowCommand<ExchangeCurrencyPopup, ExchangeCurrencyData>(offer, {.forceShow = true, .closeRemoveLast = true})
        .Execute();
}

RewardFeeWithStack::RewardFeeWithStack(std::shared_ptr<IRewardFee> fallbackFee, PrefsKeysEnum itemPrefsKey)
    : _itemPrefsKey(itemPrefsKey), _fallbackFee(std::move(fallbackFee)) {}

// A negative number in the save reads as an empty stack, so adding one use to a stored -2 gives 1.
int RewardFeeWithStack::NumItems() const { return std::max(0, Systems::Get<SaveSystem>()->GetInt(_itemPrefsKey)); }

void RewardFeeWithStack::SetNumItems(int count) {
    Systems::Get<SaveSystem>()->SaveInt(_itemPrefsKey, PrefsTypeEnum::Store, count);
}

// While uses are left this is their number and not a price: 3 uses give 3.
double RewardFeeWithStack::RawValue() const { return NumItems() > 0 ? NumItems() : _fallbackFee->RawValue(); }

RewardFeeType RewardFeeWithStack::FeeType() const {
    return NumItems() > 0 ? RewardFeeType::Free : _fallbackFee->FeeType();
}

std::string RewardFeeWithStack::ButtonDescription() const {
    return NumItems() > 0 ? "claim" : _fallbackFee->ButtonDescription();
}

void RewardFeeWithStack::TryToPayFee(Callback successCallback, Callback failCallback) {
    if (NumItems() < 1) return _fallbackFee->TryToPayFee(std::move(successCallback), std::move(failCallback));
    // The use is taken before the answer, so the success callback already reads the lower count.
    // This path cannot fail.
    AddItemToStack(-1);
    Report(successCallback);
}
