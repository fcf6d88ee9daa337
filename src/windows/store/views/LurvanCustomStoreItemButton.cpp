/*
 * Paints a price button in a style chosen by how the price is paid. Both SetData overloads find a
 * ButtonStyle through GetStyle and hand it with the price text to Show, which sets background,
 * font material and text together.
 */
#include "windows/store/views/LurvanCustomStoreItemButton.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/fees/IRewardFee.h"
#include "store/items/AStoreItem.h"
#include "ui/localization/Localize.h"

DESCRIBE(ButtonStyle) { type.Field("tone", &ButtonStyle::tone).Field("material", &ButtonStyle::material); }

DESCRIBE(LurvanCustomStoreItemButton) {
    type.Base<Component>()
        .Field("priceLabel", &LurvanCustomStoreItemButton::_priceLabel)
        .Field("buttonBackground", &LurvanCustomStoreItemButton::_buttonBackground)
        .Field("adButton", &LurvanCustomStoreItemButton::_adButton)
        .Field("researchButton", &LurvanCustomStoreItemButton::_researchButton)
        .Field("goldButton", &LurvanCustomStoreItemButton::_goldButton)
        .Field("defaultButton", &LurvanCustomStoreItemButton::_defaultButton)
        .Field("inactiveButton", &LurvanCustomStoreItemButton::_inactiveButton);
}

void LurvanCustomStoreItemButton::SetData(const AStoreItem& item) { Show(GetStyle(item), item.FormattedPrice()); }

// A bare fee has no item to ask whether it is active, so this overload does not pick the inactive
// style by itself.
void LurvanCustomStoreItemButton::SetData(const IRewardFee& fee) {
    Show(GetStyle(fee.FeeType()), Localize::TextOrItself(fee.ButtonDescription()));
}

const ButtonStyle& LurvanCustomStoreItemButton::GetStyle(const AStoreItem& item) const {
    // Activity comes before the fee: an inactive item priced in hard currency gets the inactive
    // style, not the gold one.
    return item.IsActive() ? GetStyle(item.Fee()->FeeType()) : _inactiveButton;
}

const ButtonStyle& LurvanCustomStoreItemButton::GetStyle(RewardFeeType feeType) const {
    switch (feeType) {
        case RewardFeeType::HardCurrencyPurchase: return _goldButton;
        case RewardFeeType::ResearchCurrencyPurchase: return _researchButton;
        case RewardFeeType::AdRequired: return _adButton;
        // Takes in Free as well, and a fee type added later without a case.
        default: return _defaultButton;
    }
}

void LurvanCustomStoreItemButton::Show(const ButtonStyle& style, const std::string& price) {
    _buttonBackground->SetTone(style.tone);
    _priceLabel->SetFontMaterial(style.material);
    _priceLabel->SetText(price);
}
