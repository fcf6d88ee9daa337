/*
 * Supplies the texts and pictures for cards shown by rarity or as a total. The rarity names are
 * looked up by a key made from the enumerator's name, and the pictures come from the current
 * company's icons.
 */
#include "rewards/cards/CardRewardVisuals.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "rewards/CurrentCompany.h"
#include "ui/localization/Localize.h"

namespace {

// Rare becomes "manager_rarity_rare", and the long name adds "_full". Renaming an enumerator
// therefore changes the text keys.
std::string RarityKey(ManagerRarity rarity) { return "manager_rarity_" + Strings::ToLower(Enum::Name(rarity)); }

}  // namespace

std::string CardRarityName(ManagerRarity rarity) { return Localize::Text(RarityKey(rarity)); }

std::string CardRarityLongName(ManagerRarity rarity) { return Localize::Text(RarityKey(rarity) + "_full"); }

// The look is fetched once, here, so a later change of company does not alter an existing object.
ManagerCardChanceRewardVisuals::ManagerCardChanceRewardVisuals(ManagerRarity rarity, float chance)
    : _rarity(rarity), _chance(chance), _look(RewardLook::Of(CurrentCompany::Icons().GetResourceIconEntry(rarity))) {}

std::string ManagerCardChanceRewardVisuals::Quantity() const { return std::to_string(std::max(QuantityOfRarity(), 1)); }

int ManagerCardChanceRewardVisuals::QuantityOfRarity() const { return _chance >= 1 ? static_cast<int>(_chance) : 0; }

RewardLook TotalManagerCardsRewardVisuals::Look() const {
    const IconsSettings& icons = CurrentCompany::Icons();
    const RewardLook card = RewardLook::Of(icons.GetResourceIconEntry(ResourceType::ManagerCard));
    // The card's picture in the frame of the research points that are listed beside it.
    RewardLook look = RewardLook::Of(icons.GetResourceIconEntry(ResourceType::ResearchPoints));
    look.Portrait = card.Portrait;
    look.Icon = card.Icon;
    look.Color = card.Color;
    return look;
}
