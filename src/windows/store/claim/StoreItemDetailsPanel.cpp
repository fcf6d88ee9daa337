/*
 * Fills the panel that shows a store item at full size: the base part sets the name, portrait and
 * button, and the two subclasses add either a chest's contents or an amount with an explanation.
 * Both overrides run the base SetItem first and then fill their own fields from the item's reward.
 * A panel can be given another item later, since spare rows and a missing description are hidden
 * again on each call.
 */
#include "windows/store/claim/StoreItemDetailsPanel.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "rewards/Reward.h"
#include "rewards/RewardDisplayDataExtensions.h"
#include "rewards/cards/CardRewardVisuals.h"
#include "rewards/kinds/RandomResearchReward.h"
#include "store/items/AStoreItem.h"
#include "ui/localization/Localize.h"
#include "ui/rewards/ChestContentElement.h"
#include "windows/store/views/LurvanCustomStoreItemButton.h"

namespace {

// Takes the list by value because it sorts it in place. Rewards beyond the number of rows are
// dropped after the sort: with 3 rows and 5 rewards, the 2 that sort last are not shown. Rewards
// of equal order keep the order they came in.
void ShowRows(const std::vector<Ref<ChestContentElement>>& rows, RewardDisplayList rewards) {
    std::ranges::stable_sort(rewards, {},
                             [](const auto& one) { return RewardDisplayDataExtensions::RewardOrder(one.get()); });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->Node().SetActive(i < rewards.size());
        if (i < rewards.size()) rows[i]->SetReward(*rewards[i]);
    }
}

}  // namespace

DESCRIBE(StoreItemDetailsPanel) {
    type.Base<Component>()
        .Field("claimButton", &StoreItemDetailsPanel::claimButton)
        .Field("closeButton", &StoreItemDetailsPanel::closeButton)
        .Field("itemName", &StoreItemDetailsPanel::_itemName)
        .Field("portrait", &StoreItemDetailsPanel::_portrait)
        .Field("button", &StoreItemDetailsPanel::_button);
}

DESCRIBE(LurvanStoreItemDetailsChestRewardPanel) {
    type.Base<StoreItemDetailsPanel>()
        .Field("mainElements", &LurvanStoreItemDetailsChestRewardPanel::_mainElements)
        .Field("subElements", &LurvanStoreItemDetailsChestRewardPanel::_subElements);
}

DESCRIBE(LurvanStoreItemDetailsDefaultRewardPanel) {
    type.Base<StoreItemDetailsPanel>()
        .Field("quantity", &LurvanStoreItemDetailsDefaultRewardPanel::_quantity)
        .Field("description", &LurvanStoreItemDetailsDefaultRewardPanel::_description);
}

void StoreItemDetailsPanel::SetItem(const AStoreItem& item) {
    _itemName->SetText(item.Name());
    _portrait->SetSprite(item.StorePortrait());
    _button->SetData(item);
}

void LurvanStoreItemDetailsChestRewardPanel::SetItem(const AStoreItem& item) {
    StoreItemDetailsPanel::SetItem(item);
    RewardDisplayList certain;
    RewardDisplayList chances;
    const auto chest = std::dynamic_pointer_cast<IRewardWithContent>(item.GetReward());
    // A reward without contents, or no reward, gives an empty list here, which hides both groups
    // of rows.
    for (const auto& entry : chest ? chest->Content(0) : RewardDisplayList()) {
        if (const auto* chance = dynamic_cast<const ManagerCardChanceRewardVisuals*>(entry.get())) {
            // A chance of common cards is left out of both lists.
            if (chance->Rarity() != ManagerRarity::Common) chances.push_back(entry);
        } else if (dynamic_cast<const LuckyResearchPointsRewardVisuals*>(entry.get())) {
            chances.push_back(entry);
        } else if (entry->Quantity() != "0") {
            certain.push_back(entry);
        }
    }
    ShowRows(_mainElements, std::move(certain));
    ShowRows(_subElements, std::move(chances));
}

void LurvanStoreItemDetailsDefaultRewardPanel::SetItem(const AStoreItem& item) {
    StoreItemDetailsPanel::SetItem(item);
    const Reward& reward = *item.GetReward();
    _quantity->SetText(reward.Quantity());

    const std::string key = "store_about_" + Strings::ToLower(Enum::Name(reward.Category()));
    // TextOrItself hands back the key when there is no translation, so an unchanged result means
    // that this category has no explanation and the label is hidden. A category named Chest would
    // look up "store_about_chest".
    const bool explained = Localize::TextOrItself(key) != key;
    _description->Node().SetActive(explained);
    if (explained) _description->SetText(Localize::Text(key, {{"AMOUNT", reward.Quantity()}}));
}
