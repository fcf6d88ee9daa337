/*
 * Turns a chest's content into rows. ChestRewardView sorts it, splits it over three lists and
 * binds each to a panel through a pooled list, with the templates fetched in Awake.
 * LurvanChestRewardView drops the empty entries and fills a fixed set of rows instead. Both work
 * on a list of their own, so the sorting and erasing do not touch the reward's order.
 */
#include "ui/rewards/ChestRewardView.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"
#include "rewards/Reward.h"
#include "rewards/RewardDisplayDataExtensions.h"
#include "rewards/cards/CardRewardVisuals.h"
#include "rewards/kinds/RandomResearchReward.h"
#include "ui/window/UIWindowContainer.h"

namespace {

int OrderOf(const std::shared_ptr<IRewardDisplayData>& item) {
    return RewardDisplayDataExtensions::RewardOrder(item.get());
}

// Tests the displayed text, so only exactly "0" counts as nothing; "0.0" would not.
bool IsNothing(const std::shared_ptr<IRewardDisplayData>& item) { return item->Quantity() == "0"; }

}  // namespace

DESCRIBE(ChestRewardViewBase) { type.Base<Component>(); }

DESCRIBE(ChestRewardView) {
    type.Base<ChestRewardViewBase>()
        .Field("randomRewardElement", &ChestRewardView::_randomRewardElement)
        .Field("SubRewardsPanel", &ChestRewardView::_subRewardsPanel)
        .Field("ChanceForPanel", &ChestRewardView::_chanceForPanel)
        .Field("AtLeastPanel", &ChestRewardView::_atLeastPanel)
        .Field("SubRewardsParent", &ChestRewardView::_subRewardsParent)
        .Field("ChanceForElementsParent", &ChestRewardView::_chanceForElementsParent)
        .Field("AtLeastElementsParent", &ChestRewardView::_atLeastElementsParent);
}

// SetReward hands these templates to the lists, so this has to run before it.
void ChestRewardView::Awake() {
    _randomRewardPrefab = UIWindowContainer::Current().GetPrefab(_randomRewardElement);
    _subRewardPrefab = UIWindowContainer::Current().GetPrefab<SubReward>();
}

void ChestRewardView::SetReward(IRewardWithContent& reward) {
    RewardDisplayList content = reward.Content(0);
    // Highest order first; the stable sort leaves items of equal order as the content had them.
    std::ranges::stable_sort(content, std::greater(), OrderOf);
    RewardDisplayList held, possible, certain;
    for (const auto& item : content) {
        const auto* cards = dynamic_cast<const ManagerCardChanceRewardVisuals*>(item.get());
        // Lucky research counts as a chance whatever its quantity, so it is picked out before the
        // test for nothing.
        if (dynamic_cast<const LuckyResearchPointsRewardVisuals*>(item.get())) {
            possible.push_back(item);
        } else if (!cards) {
            // Neither a chance nor a card. Cards are split below by chance: 0.4 goes to possible,
            // 1 or 1.5 to certain, and Common cards go to no list.
            if (!IsNothing(item)) held.push_back(item);
        } else if (cards->Rarity() != ManagerRarity::Common) {
            (cards->Chance() < 1 ? possible : certain).push_back(item);
        }
    }

    const auto show = [](const RewardDisplayList& items, Rows& rows, const PoolArgument& row, SceneObject& panel,
                         SceneObject& parent) {
        // A panel without items is hidden, but its rows are still updated with the empty list, so
        // none stay bound to an earlier reward.
        panel.SetActive(!items.empty());
        rows.SetModeElements(items, row, parent, [](const auto& item, auto& element) { element.SetReward(*item); });
        rows.SortElementsByData(items);
    };
    show(held, _subRewards, _subRewardPrefab, *_subRewardsPanel, *_subRewardsParent);
    show(possible, _chanceFor, _randomRewardPrefab, *_chanceForPanel, *_chanceForElementsParent);
    show(certain, _atLeast, _randomRewardPrefab, *_atLeastPanel, *_atLeastElementsParent);
}

DESCRIBE(LurvanChestRewardView) {
    type.Base<ChestRewardViewBase>().Field("elements", &LurvanChestRewardView::_elements);
}

void LurvanChestRewardView::SetReward(IRewardWithContent& reward) {
    RewardDisplayList content = reward.Content(0);
    // Done before the rows are filled, so that zero entries take up no row.
    std::erase_if(content, IsNothing);
    // Lowest order first, the reverse of ChestRewardView.
    std::ranges::stable_sort(content, {}, OrderOf);
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        // With five rows and three items, rows 0 to 2 are filled and 3 and 4 hidden. Items beyond
        // the last row are not shown, so the template needs enough rows.
        _elements[i]->Node().SetActive(i < content.size());
        if (i < content.size()) _elements[i]->SetReward(*content[i]);
    }
}
