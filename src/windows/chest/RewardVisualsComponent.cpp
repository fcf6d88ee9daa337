/*
 * Draws a reward on a card in two layouts, which share the image, icons, frame and amount of a
 * base class. Each SetContent finds out by a cast whether the reward is a manager's cards, fills
 * the parts for that case and switches off those of the other, so that one card can show either
 * kind in turn. Dispose clears sprites, the base taking the three that both layouts use and each
 * layout adding its own.
 */
#include "windows/chest/RewardVisualsComponent.h"

#include <fmt/format.h>

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/systems/Systems.h"
#include "rewards/RewardDisplayDataExtensions.h"
#include "rewards/cards/ManagerReward.h"
#include "ui/rewards/CardReward.h"
#include "ui/rewards/RewardCaptions.h"

namespace {

// The portrait wins where the look has one; otherwise the icon is used.
Sprite PictureOf(const IRewardDisplayData& reward) {
    const RewardLook look = reward.Look();
    return look.Portrait ? look.Portrait : look.Icon;
}

// A card before the number, so that it reads as a count of cards: an "x5" beside the bonus's cash icon read as a
// multiplier of cash.
std::string CardCount(const ManagerReward& cards) {
    // The sprite is found by the rarity's name in lower case, as card_common for Common, so
    // renaming a rarity also changes the sprite that the text asks for.
    return fmt::format("<sprite name=\"card_{}\">{}", Strings::ToLower(Enum::Name(cards.Rarity())), cards.Quantity());
}

}  // namespace

DESCRIBE(RewardVisualsComponentBase) {
    type.Base<Component>()
        .Field("image", &RewardVisualsComponentBase::_image)
        .Field("bonusIcon", &RewardVisualsComponentBase::_bonusIcon)
        .Field("typeIcon", &RewardVisualsComponentBase::_typeIcon)
        .Field("frame", &RewardVisualsComponentBase::_frame)
        .Field("rewardAmount", &RewardVisualsComponentBase::_rewardAmount);
}

void RewardVisualsComponentBase::Dispose() {
    for (const Ref<Image>& image : {_image, _bonusIcon, _typeIcon}) image->SetSprite(Sprite());
}

DESCRIBE(RewardVisualsComponent) {
    type.Base<RewardVisualsComponentBase>()
        .Field("managerImage", &RewardVisualsComponent::_managerImage)
        .Field("background", &RewardVisualsComponent::_background);
}

void RewardVisualsComponent::SetContent(const IRewardDisplayData& reward) {
    const auto* cards = dynamic_cast<const ManagerReward*>(&reward);
    // The two groups of parts are opposites: the pointer counts as true for a manager's cards,
    // which turns these on and the plain image and background off.
    for (const Ref<Image>& part : {_managerImage, _bonusIcon, _typeIcon}) part->Node().SetActive(cards);
    for (const Ref<Image>& part : {_image, _background}) part->Node().SetActive(!cards);
    if (cards) {
        _bonusIcon->SetSprite(cards->BonusIcon());
        _typeIcon->SetSprite(cards->TypeIcon());
    } else {
        _background->SetColor(reward.GetColor());
        _background->SetSprite(reward.Background());
    }
    (cards ? _managerImage : _image)->SetSprite(PictureOf(reward));
    _frame->SetSprite(reward.StatsFrame());
    _rewardAmount->SetText(cards ? CardCount(*cards) : reward.Quantity());
    // Switches the parent and not the label, so whatever else sits under that parent goes with the
    // number.
    _rewardAmount->Node().Parent()->SetActive(reward.HasQuantity());
}

void RewardVisualsComponent::Dispose() {
    RewardVisualsComponentBase::Dispose();
    _managerImage->SetSprite(Sprite());
    // The frame belongs to the base but is cleared here, because only this layout gives it a
    // sprite; the other one sets a tone.
    _frame->SetSprite(Sprite());
}

DESCRIBE(LurvanRewardVisualsComponent) {
    type.Base<RewardVisualsComponentBase>()
        .Field("factoryIcon", &LurvanRewardVisualsComponent::_factoryIcon)
        .Field("cardRewardAmountRibbon", &LurvanRewardVisualsComponent::_cardRewardAmountRibbon)
        .Field("cardRewardAmount", &LurvanRewardVisualsComponent::_cardRewardAmount)
        .Field("nameLabel", &LurvanRewardVisualsComponent::_nameLabel)
        .Field("descriptionLabel", &LurvanRewardVisualsComponent::_descriptionLabel)
        .Field("glowImages", &LurvanRewardVisualsComponent::_glowImages)
        .Field("rareEffects", &LurvanRewardVisualsComponent::_rareEffects);
}

// The name, description and rare effects are optional parts and are checked before use; the rest
// must be assigned.
void LurvanRewardVisualsComponent::SetContent(const IRewardDisplayData& reward) {
    const auto* cards = dynamic_cast<const ManagerReward*>(&reward);
    _image->SetSprite(PictureOf(reward));
    // Set for other rewards too, with None, so that a reused card does not keep the tone of the
    // last manager.
    _frame->SetTone(RarityTone(cards ? cards->Rarity() : ManagerRarity::None));
    if (_nameLabel) _nameLabel->SetText(RewardCaptions::Title(reward));
    if (_descriptionLabel) _descriptionLabel->Node().Parent()->SetActive(cards);

    // Both helpers fill in their own parts and return the colour that the glow takes.
    const Color light = cards ? ShowManager(*cards) : ShowAmount(reward);
    // Only the hue comes from the reward: a glow with an alpha of 0.3 keeps 0.3.
    for (const Ref<Image>& glow : _glowImages) glow->SetColor(light.WithAlpha(glow->Alpha()));
    if (_rareEffects) _rareEffects->SetActive(cards && cards->Rarity() != ManagerRarity::Common);

    // The number has two places, and at most one is on: manager cards show it on the ribbon, other
    // rewards in the plain label if they have a quantity.
    _rewardAmount->Node().SetActive(!cards && reward.HasQuantity());
    _cardRewardAmountRibbon->SetActive(cards);
    for (const Ref<Image>& icon : {_bonusIcon, _typeIcon, _factoryIcon}) icon->Node().SetActive(cards);
}

void LurvanRewardVisualsComponent::Dispose() {
    RewardVisualsComponentBase::Dispose();
    _factoryIcon->SetSprite(Sprite());
}

// A manager of Assembly scope shows both its type and its factory. For any other scope the type
// icon moves into the factory's place, and its usual place is left blank.
Color LurvanRewardVisualsComponent::ShowManager(const ManagerReward& cards) {
    const bool hasWorkplace = cards.ManagerID().Scope() == ManagerScope::Assembly;
    _bonusIcon->SetSprite(cards.BonusIcon());
    _typeIcon->SetSprite(cards.TypeIcon());
    // Disables the image and not its node, because SetContent activates the node for every manager
    // afterwards and would bring the icon back.
    _typeIcon->SetEnabled(hasWorkplace);
    _factoryIcon->SetSprite(hasWorkplace ? cards.FactoryIcon() : cards.TypeIcon());
    _cardRewardAmount->SetText(CardCount(cards));
    if (_descriptionLabel) _descriptionLabel->SetText(cards.ManagerID().GetLocalizedDesc());
    return cards.GetColor();
}

// Font material and glow colour come from the icon settings of the current company, looked up by
// resource type, and not from the reward's own colour. A current company is therefore needed even
// for a plain amount.
Color LurvanRewardVisualsComponent::ShowAmount(const IRewardDisplayData& reward) {
    const IconsSettings& icons = *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->Settings()->Icons;
    const ResourceType resource = RewardDisplayDataExtensions::GetResourceType(&reward);
    _rewardAmount->SetFontMaterial(icons.GetResourceTypeFontMaterial(resource));
    _rewardAmount->SetText(reward.Quantity());
    return RewardLook::Of(icons.GetResourceIconEntry(resource)).Color;
}
