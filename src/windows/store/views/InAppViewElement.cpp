/*
 * Fills store tiles from store items and keeps their changing parts current. FindItem picks the
 * item for a tile, SetInappData binds it and its tap, and Tick redraws from the bound item what
 * varies with time. An override of SetInappData runs its base first, since the base stores the
 * item that ShownItem and Tick go on to read. Taps leave as PurchaseClick, carrying the item.
 */
#include "windows/store/views/InAppViewElement.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "rewards/Reward.h"
#include "rewards/fees/RewardFees.h"
#include "rewards/recurring/RecurringReward.h"
#include "store/IStoreItemWithStack.h"
#include "store/StoreItemSettings.h"
#include "store/items/RecurringStoreItem.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/tooltips/InfoButton.h"
#include "windows/store/views/LurvanCustomStoreItemButton.h"

DESCRIBE(InAppViewElementBase) {
    type.Base<Component>()
        .Field("connectedItem", &InAppViewElementBase::_connectedItem)
        .Field("purchaseButton", &InAppViewElementBase::_purchaseButton);
}

DESCRIBE(InAppViewElement) {
    type.Base<InAppViewElementBase>()
        .Field("nameLabel", &InAppViewElement::_nameLabel)
        .Field("quantityLabel", &InAppViewElement::_quantityLabel)
        .Field("portrait", &InAppViewElement::_portrait)
        .Field("button", &InAppViewElement::_button)
        .Field("numAvailableItems", &InAppViewElement::_numAvailableItems)
        .Field("numAvailableItemsContent", &InAppViewElement::_numAvailableItemsContent)
        .Field("claimShine", &InAppViewElement::_claimShine);
}

DESCRIBE(BoxInAppViewElement) {
    type.Base<InAppViewElement>()
        .Field("infoButton", &BoxInAppViewElement::_infoButton)
        .Field("isFreeBox", &BoxInAppViewElement::_isFreeBox);
}

DESCRIBE(TimeWarpViewElement) { type.Base<InAppViewElement>(); }
DESCRIBE(LurvanTimeWarpViewElement) {
    using Self = LurvanTimeWarpViewElement;
    type.Base<TimeWarpViewElement>()
        .Field("buttonImage", &Self::_buttonImage)
        .Field("regularButtonSprite", &Self::_regularButtonSprite)
        .Field("stackButtonSprite", &Self::_stackButtonSprite)
        .Field("nonStackMaterial", &Self::_nonStackMaterial)
        .Field("stackMaterial", &Self::_stackMaterial);
}

DESCRIBE(SubscriptionViewElement) {
    type.Base<InAppViewElementBase>()
        .Field("description", &SubscriptionViewElement::_description)
        .Field("status", &SubscriptionViewElement::_status);
}

InAppViewElementBase::Item InAppViewElementBase::FindItem(const StoreItemSettings& store) const {
    return store.FindItem(_connectedItem);
}

void InAppViewElementBase::SetInappData(const Item& item) {
    // Drops the tap handlers of the previous item; without this a tile filled twice would raise
    // PurchaseClick twice for one tap.
    _disposables.Clear();
    _item = item;
    PurchaseOnClick(_purchaseButton);
}

void InAppViewElementBase::PurchaseOnClick(const Ref<Button>& button) {
    // Reads _item when the tap comes, not when the handler is made. The handler lasts until the
    // group is cleared.
    _disposables += button->OnClick().Subscribe([this] { TriggerPurchaseClick(_item); });
}

void InAppViewElement::SetInappData(const Item& item) {
    InAppViewElementBase::SetInappData(item);
    if (_nameLabel) _nameLabel->SetText(item->Name());
    if (_portrait) _portrait->SetSprite(item->StorePortrait());
    if (_quantityLabel) _quantityLabel->SetText(item->GetReward()->HasQuantity() ? item->GetReward()->Quantity() : "");
    Tick();
}

// The button is set again on each tick, so that the tile follows an item that becomes active or
// inactive. With 3 uses available the badge reads x3 and the shine is on; with 0 both are hidden.
void InAppViewElement::Tick() {
    const int available = NumAvailableItems();
    _button->SetData(*ShownItem());
    if (_numAvailableItemsContent) _numAvailableItemsContent->SetActive(available > 0);
    if (_numAvailableItems) _numAvailableItems->SetText(fmt::format("x{}", available));
    if (_claimShine) _claimShine->SetActive(available > 0);
}

// The stack is asked first, so an item that is both stacked and recurring counts its stack. An
// item of neither kind counts 0, which hides badge and shine.
int InAppViewElement::NumAvailableItems() const {
    if (auto* stacked = dynamic_cast<IStoreItemWithStack*>(ShownItem().get()))
        return stacked->GetRewardFeeWithStack().NumItems();
    const auto* recurring = dynamic_cast<const IStoreRecurringItem*>(ShownItem().get());
    return recurring ? recurring->GetRecurringReward()->NumberOfRewards().Value() : 0;
}

InAppViewElementBase::Item BoxInAppViewElement::FindItem(const StoreItemSettings& store) const {
    // A free box tile ignores its connected item and takes the first free box, or null when the
    // store has none.
    if (!_isFreeBox) return InAppViewElement::FindItem(store);
    const auto freeBoxes = store.ItemsOf<FreeBoxItem>();
    return freeBoxes.empty() ? nullptr : freeBoxes.front();
}

void BoxInAppViewElement::SetInappData(const Item& item) {
    InAppViewElement::SetInappData(item);
    _infoButton->SetRewardData(item->GetReward());
    SetActiveInfoButton(true);
}

void BoxInAppViewElement::SetActiveInfoButton(bool active) { _infoButton->Node().SetActive(active); }

void TimeWarpViewElement::SetInappData(const Item& item) {
    InAppViewElement::SetInappData(item);
    // Sets the amount even where HasQuantity is false and the base left the label blank. The label
    // is required here, though optional in the base.
    _quantityLabel->SetText(item->GetReward()->Quantity());
}

void LurvanTimeWarpViewElement::Tick() {
    // Has to run first: it writes the plain price, the button style and a badge such as x3, which
    // the lines below replace. Holding 3, the badge ends up as 3.
    TimeWarpViewElement::Tick();
    if (!dynamic_cast<const IStoreItemWithStack*>(ShownItem().get())) {
        // Only warps that can be held show a count: a free one offers itself through its claim button.
        if (_numAvailableItemsContent) _numAvailableItemsContent->SetActive(false);
        return;
    }
    const int held = NumAvailableItems();
    if (_numAvailableItems) _numAvailableItems->SetText(std::to_string(held));
    // Both looks are set, not just the stacked one, so that using the last warp turns the tile
    // back to the regular look.
    if (_buttonImage) _buttonImage->SetSprite(held < 1 ? _regularButtonSprite : _stackButtonSprite);
    _button->PriceLabel()->SetText(fmt::format("<material=\"{}\">{}</material>",
                                               held < 1 ? _nonStackMaterial : _stackMaterial,
                                               ShownItem()->FormattedPrice()));
}

// Prefers a subscription that is active, so that its remaining time can be shown. Otherwise it
// takes the first in the list, or null when the list is empty.
InAppViewElementBase::Item SubscriptionViewElement::FindItem(const StoreItemSettings& store) const {
    const SubscriptionList all = store.Subscriptions();
    const auto active =
        std::ranges::find_if(all, [](const auto& one) { return SubscriptionExtensions::GetIsActive(*one); });
    if (active != all.end()) return *active;
    return all.empty() ? nullptr : all.front();
}

void SubscriptionViewElement::SetInappData(const Item& item) {
    InAppViewElementBase::SetInappData(item);
    // The cast to a reference throws std::bad_cast for an item of another kind, so only
    // subscriptions may be bound here.
    _description->SetText(dynamic_cast<const Store::Subscription&>(*item).Description());
    Tick();
}

void SubscriptionViewElement::Tick() {
    const auto& pass = dynamic_cast<const Store::Subscription&>(*ShownItem());
    // Needs both a known time left and an active pass; with either missing the tile goes back to
    // offering the trial or the price.
    if (const std::optional<TimeSpan> left = pass.TimeLeft(); left && SubscriptionExtensions::GetIsActive(pass))
        return _status->SetText("supreme_pass_time_left",
                                {{"TIME", TimeSpanExtensions::FormatTimeSpanForDisplay(*left)}});
    _status->SetText(pass.FreeTrialAvailable() ? "supreme_pass_try" : "supreme_pass_price",
                     {{"PRICE", pass.FormattedPrice()}, {"PERIOD", pass.PeriodName()}});
}
