/*
 * Shows a store item in one of three panels: manager cards, chests, or whatever is neither. The
 * view sorts the item by the type of its reward, switches the panels on and off, sets the claim
 * shine and the sold mark, and passes the item to the chosen panel. Each panel fills its own
 * pictures and texts, and leaves the price and the button style to its
 * LurvanCustomStoreItemButton.
 */
#include "windows/store/views/LurvanCustomStoreItemView.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/fees/IRewardFee.h"
#include "store/items/AStoreItem.h"
#include "windows/managers/ManagerFace.h"
#include "windows/managers/ManagerViewData.h"
#include "windows/store/views/LurvanCustomStoreItemButton.h"

DESCRIBE(CustomItemViewElement) { type.Base<InAppViewElementBase>(); }

DESCRIBE(LurvanCustomStoreItemCardPanel) {
    type.Base<Component>()
        .Field("face", &LurvanCustomStoreItemCardPanel::_face)
        .Field("quantityText", &LurvanCustomStoreItemCardPanel::_quantityText)
        .Field("button", &LurvanCustomStoreItemCardPanel::_button);
}

DESCRIBE(LurvanCustomStoreItemChestPanel::BoxRarityColor) {
    type.Field("rarity", &BoxRarityColor::rarity).Field("color", &BoxRarityColor::color);
}

DESCRIBE(LurvanCustomStoreItemChestPanel) {
    type.Base<Component>()
        .Field("chestImage", &LurvanCustomStoreItemChestPanel::_chestImage)
        .Field("chestNameText", &LurvanCustomStoreItemChestPanel::_chestNameText)
        .Field("button", &LurvanCustomStoreItemChestPanel::_button)
        .Field("InfoButton", &LurvanCustomStoreItemChestPanel::InfoButton)
        .Field("chestOutline", &LurvanCustomStoreItemChestPanel::_chestOutline)
        .Field("boxRarityColors", &LurvanCustomStoreItemChestPanel::_boxRarityColors);
}

DESCRIBE(LurvanCustomStoreItemCurrencyPanel) {
    type.Base<Component>()
        .Field("frame", &LurvanCustomStoreItemCurrencyPanel::_frame)
        .Field("iconImage", &LurvanCustomStoreItemCurrencyPanel::_iconImage)
        .Field("separator", &LurvanCustomStoreItemCurrencyPanel::_separator)
        .Field("nameText", &LurvanCustomStoreItemCurrencyPanel::_nameText)
        .Field("quantityText", &LurvanCustomStoreItemCurrencyPanel::_quantityText)
        .Field("button", &LurvanCustomStoreItemCurrencyPanel::_button);
}

DESCRIBE(LurvanCustomStoreItemView) {
    type.Base<CustomItemViewElement>()
        .Field("currencyPanel", &LurvanCustomStoreItemView::_currencyPanel)
        .Field("chestPanel", &LurvanCustomStoreItemView::_chestPanel)
        .Field("cardPanel", &LurvanCustomStoreItemView::_cardPanel)
        .Field("claimShine", &LurvanCustomStoreItemView::_claimShine)
        .Field("soldMark", &LurvanCustomStoreItemView::_soldMark);
}

void LurvanCustomStoreItemCardPanel::SetData(const AStoreItem& item) {
    if (const auto cards = std::dynamic_pointer_cast<ManagerReward>(item.GetReward())) {
        // Without view data for the manager the face is left alone; the amount and the button are
        // still set below.
        if (const ManagerViewDataPtr manager = ManagerViewData::Of(cards->ManagerID())) _face->Show(*manager);
    }
    _quantityText->SetText("x" + item.GetReward()->Quantity());
    _button->SetData(item);
}

void LurvanCustomStoreItemChestPanel::SetData(const AStoreItem& item) {
    _chestImage->SetSprite(item.StorePortrait());
    _chestNameText->SetText(item.Name());
    _button->SetData(item);
    SetOutline(*item.GetReward());
}

void LurvanCustomStoreItemChestPanel::SetOutline(const IReward& reward) {
    const auto* chest = dynamic_cast<const BoxReward*>(&reward);
    // Only a box has a rarity to look up, and that may be empty, so it is tested before it is
    // read.
    if (!chest || !chest->Rarity()) return;
    // Compares the rarity member of the entries. If a rarity is listed twice the first entry wins.
    const auto entry = std::ranges::find(_boxRarityColors, *chest->Rarity(), &BoxRarityColor::rarity);
    if (entry != _boxRarityColors.end()) _chestOutline->SetColor(entry->color);
}

void LurvanCustomStoreItemCurrencyPanel::SetData(const AStoreItem& item) {
    const Reward& reward = *item.GetReward();
    _button->SetData(item);
    // The frame and the separator may be absent from a template; the other parts of the panel must
    // be there.
    if (_frame) _frame->SetSprite(reward.NormalFrame());
    _iconImage->SetSprite(reward.TryGetSpecificIcon(IconType::Large));
    if (_separator) _separator->SetSprite(reward.Background());
    _nameText->SetText(item.Name());
    _nameText->SetColor(reward.GetColor());
    _quantityText->SetText(reward.Quantity());
}

void LurvanCustomStoreItemView::SetInappData(const Item& item) {
    // Goes first because it clears the tap handlers: run later, it would take away the one added
    // for the info button at the end.
    CustomItemViewElement::SetInappData(item);
    const Reward* reward = item->GetReward().get();
    const bool card = dynamic_cast<const ManagerReward*>(reward) != nullptr;
    // Cards win: a ManagerReward that also has content still goes to the card panel, so exactly
    // one of the three panels is switched on.
    const bool chest = !card && dynamic_cast<const IRewardWithContent*>(reward);
    _cardPanel->Node().SetActive(card);
    _chestPanel->Node().SetActive(chest);
    _currencyPanel->Node().SetActive(!card && !chest);

    const RewardFeeType fee = item->Fee()->FeeType();
    // The shine needs an active item and the sold mark an inactive one, so they are not switched
    // on together. A deal paid for with an ad shines while active, then swaps the shine for the
    // mark.
    if (_claimShine)
        _claimShine->SetActive(item->IsActive() && (fee == RewardFeeType::AdRequired || fee == RewardFeeType::Free));
    _soldMark->SetActive(!item->IsActive());

    if (card) return _cardPanel->SetData(*item);
    if (!chest) return _currencyPanel->SetData(*item);
    _chestPanel->SetData(*item);
    // The info button of a chest raises PurchaseClick with the item, as the purchase button does.
    // This handler joins the same group, so the next SetInappData removes it.
    PurchaseOnClick(_chestPanel->InfoButton);
}
