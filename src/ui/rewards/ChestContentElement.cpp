/*
 * Writes one reward into a row: icon, name, quantity and colour. The base class joins quantity and
 * name in one label, while the derived rows split them over two. Each version of SetReward
 * replaces the base one without calling it, so a change to the base does not reach the others by
 * itself; only ShowIcon is shared, by the two chest rows.
 */
#include "ui/rewards/ChestContentElement.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/cards/CardRewardVisuals.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/kinds/RandomResearchReward.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/rewards/RewardCaptions.h"

DESCRIBE(ChestContentElement) {
    type.Base<Component>()
        .Field("image", &ChestContentElement::_image)
        .Field("label", &ChestContentElement::_label)
        .Field("applyColorToImage", &ChestContentElement::_applyColorToImage);
}

void ChestContentElement::SetReward(const IRewardDisplayData& data) {
    ShowIcon(data.Icon(), data);
    // The label is optional, the image is not.
    if (!_label) return;
    _label->SetColor(data.GetColor());
    _label->SetRawText(data.Quantity() + " " + RewardCaptions::Kind(data));
}

void ChestContentElement::ShowIcon(const Sprite& icon, const IRewardDisplayData& data) {
    _image->SetSprite(icon);
    // With the switch off the image keeps the colour it had.
    if (_applyColorToImage) _image->SetColor(data.GetColor());
}

DESCRIBE(SubReward) {
    type.Base<ChestContentElement>()
        .Field("quantityTheme", &SubReward::_quantityTheme)
        .Field("quantity", &SubReward::_quantity)
        .Field("nameTheme", &SubReward::_nameTheme);
}

void SubReward::SetReward(const IRewardDisplayData& data) {
    // Sets the sprite directly and not through ShowIcon, so _applyColorToImage has no effect in
    // this row.
    _image->SetSprite(data.Icon());
    if (_quantity) {
        // The letters after an amount of cash tell its size by their case.
        const bool capitals = _quantityTheme && !dynamic_cast<const CashReward*>(&data);
        // With the theme on, "5k" becomes "5K" for a reward that is not cash, but stays "5k" for
        // cash. With the theme off nothing is changed.
        _quantity->SetRawText(capitals ? Strings::ToUpper(data.Quantity()) : data.Quantity());
        if (_quantityTheme) _quantity->SetColor(data.GetColor());
    }
    if (_label) {
        _label->SetRawText(RewardCaptions::Kind(data));
        if (_nameTheme) _label->SetColor(data.GetColor());
    }
}

DESCRIBE(LurvanSubReward) { type.Base<SubReward>(); }

// The two theme switches are private to SubReward and play no part here: the name takes the
// reward's colour and the quantity keeps its own.
void LurvanSubReward::SetReward(const IRewardDisplayData& data) {
    _image->SetSprite(data.Icon());
    if (_quantity) _quantity->SetRawText(data.Quantity());
    if (!_label) return;
    _label->SetColor(data.GetColor());
    _label->SetRawText(RewardCaptions::Kind(data));
}

DESCRIBE(LurvanChestContentElement) {
    type.Base<ChestContentElement>()
        .Field("chanceForTranslationKey", &LurvanChestContentElement::_chanceForTranslationKey)
        .Field("quantityText", &LurvanChestContentElement::_quantityText);
}

void LurvanChestContentElement::SetReward(const IRewardDisplayData& data) {
    ShowIcon(data.TryGetSpecificIcon(IconType::Medium), data);
    if (!_label) return;
    _label->SetColor(data.GetColor());
    _label->SetRawText(RewardCaptions::Kind(data));
    _quantityText->SetText(QuantityText(data));
}

// Picks the wording by the reward's concrete type; one that is neither lucky research nor a card
// chance shows its quantity as it is.
std::string LurvanChestContentElement::QuantityText(const IRewardDisplayData& data) const {
    // Puts the translated wording at 60% size in front of the quantity, so the text component has
    // to understand size tags.
    const auto lucky = [&] {
        return "<size=60%>" + Localize::Text(_chanceForTranslationKey) + "</size> " + data.Quantity();
    };
    if (dynamic_cast<const LuckyResearchPointsRewardVisuals*>(&data)) return lucky();
    const auto* cards = dynamic_cast<const ManagerCardChanceRewardVisuals*>(&data);
    if (!cards) return data.Quantity();
    // Must come before the rounding: a chance of 0.25 would otherwise read "0-1".
    if (cards->Chance() < 1) return lucky();
    const int least = Math::FloorToInt(cards->Chance());
    const int most = Math::CeilToInt(cards->Chance());
    // A chance of 2.5 gives "2-3"; exactly 2 gives "2", as floor and ceiling agree.
    return least == most ? std::to_string(least) : fmt::format("{}-{}", least, most);
}
