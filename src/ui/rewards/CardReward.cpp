/*
 * Fills a card's labels and images from a ManagerReward. Both SetReward versions first call
 * ShowCaption for the parts they share, then set their own portrait and frame.
 */
#include "ui/rewards/CardReward.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "rewards/cards/ManagerReward.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/rewards/RewardCaptions.h"

DESCRIBE(CardRewardBase) {
    type.Base<Component>()
        .Field("title", &CardRewardBase::_title)
        .Field("description", &CardRewardBase::_description)
        .Field("bonusIcon", &CardRewardBase::_bonusIcon)
        .Field("assemblyIcon", &CardRewardBase::_assemblyIcon);
}

void CardRewardBase::ShowCaption(const ManagerReward& managerReward) {
    if (_title) {
        // A quantity of "3" and a title of "Anna" give "3x Anna". The text is composed here, so it
        // is set raw.
        _title->SetRawText(managerReward.Quantity() + "x " + RewardCaptions::Title(managerReward));
        _title->SetColor(managerReward.GetColor());
    }
    if (_description) _description->SetRawText(managerReward.ManagerID().GetLocalizedDesc());
    if (_bonusIcon) _bonusIcon->SetSprite(managerReward.BonusIcon());
    if (_assemblyIcon) _assemblyIcon->SetSprite(managerReward.TypeIcon());
}

DESCRIBE(CardReward) {
    type.Base<CardRewardBase>().Field("portrait", &CardReward::_portrait).Field("frame", &CardReward::_frame);
}

void CardReward::SetReward(const ManagerReward& managerReward) {
    ShowCaption(managerReward);
    // The portrait is not tested for, so a template must have one; the frame is optional.
    _portrait->SetSprite(managerReward.Portrait());
    if (_frame) _frame->SetSprite(managerReward.StatsFrame());
}

DESCRIBE(LurvanCardReward) {
    type.Base<CardRewardBase>()
        .Field("card", &LurvanCardReward::_card)
        .Field("frame", &LurvanCardReward::_frame)
        .Field("factoryIcon", &LurvanCardReward::_factoryIcon);
}

void LurvanCardReward::SetReward(const ManagerReward& managerReward) {
    ShowCaption(managerReward);
    _card->SetSprite(managerReward.Portrait());
    _frame->SetTone(RarityTone(managerReward.Rarity()));
    // Must follow ShowCaption, which sets this icon's sprite if there is one. Here the icon is
    // required, and it shows only for managers of Assembly scope.
    _assemblyIcon->SetEnabled(managerReward.ManagerID().Scope() == ManagerScope::Assembly);
    _factoryIcon->SetSprite(managerReward.FactoryIcon());
}

// The tone name is the prefix and the rarity's name, so "Common" would give "cardCommon".
std::string RarityTone(ManagerRarity rarity) { return "card" + std::string(Enum::Name(rarity)); }
