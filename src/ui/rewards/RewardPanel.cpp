/*
 * Chooses one of four views for a reward. SetReward first hides them all, then shows and fills the
 * one that fits, so a panel can be used again for a reward of another kind. The order of the tests
 * decides: manager card first, then plain reward, then chest with or without the info button.
 */
#include "ui/rewards/RewardPanel.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "rewards/Reward.h"
#include "rewards/RewardDisplayDataExtensions.h"
#include "ui/rewards/CardReward.h"
#include "ui/rewards/ChestRewardView.h"
#include "ui/rewards/ChestRewardViewWithInfoButton.h"

DESCRIBE(RewardPanel) {
    type.Base<Component>()
        .Field("_chestRewardView", &RewardPanel::_chestRewardView)
        .Field("_chestRewardViewWithInfoButton", &RewardPanel::_chestRewardViewWithInfoButton)
        .Field("_cardRewardView", &RewardPanel::_cardRewardView)
        .Field("_cardRewardPanel", &RewardPanel::_cardRewardPanel)
        .Field("_defaultRewardView", &RewardPanel::_defaultRewardView)
        .Field("_defaultRewardPanel", &RewardPanel::_defaultRewardPanel)
        .Field("_useChestViewWithInfoButton", &RewardPanel::_useChestViewWithInfoButton);
}

void RewardPanel::SetReward(const std::shared_ptr<IRewardDisplayData>& rewardDisplayData) {
    _defaultRewardPanel->SetActive(false);
    _cardRewardPanel->SetActive(false);
    // Either chest view may be left out of a template, but the one that the switch selects must be
    // there.
    if (_chestRewardView) _chestRewardView->Node().SetActive(false);
    if (_chestRewardViewWithInfoButton) _chestRewardViewWithInfoButton->Node().SetActive(false);
    if (!rewardDisplayData) return;

    // Null for a reward without content. The pointer shares the reward's lifetime and is used only
    // within this call.
    auto* chest = dynamic_cast<IRewardWithContent*>(rewardDisplayData.get());
    // Asked before the chest test, so a reward that yields a card is shown as one even if it also
    // has content.
    if (const auto card = RewardDisplayDataExtensions::UseManagerCard(rewardDisplayData)) {
        _cardRewardPanel->SetActive(true);
        _cardRewardView->SetReward(*card);
    } else if (!chest) {
        _defaultRewardPanel->SetActive(true);
        _defaultRewardView->SetReward(*rewardDisplayData);
    } else if (_useChestViewWithInfoButton) {
        _chestRewardViewWithInfoButton->Node().SetActive(true);
        _chestRewardViewWithInfoButton->SetReward(rewardDisplayData);
    } else {
        _chestRewardView->Node().SetActive(true);
        _chestRewardView->SetReward(*chest);
    }
    // Comes last, because the layout depends on which view is active and what it holds.
    RectTransform::Of(Node()).RebuildLayout();
}
