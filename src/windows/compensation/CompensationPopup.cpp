/*
 * Fills the popup with one reward and its texts and raises ClaimClick for the claim button;
 * closing is left to whoever subscribes.
 */
#include "windows/compensation/CompensationPopup.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "rewards/Reward.h"

DESCRIBE(CompensationPopup) {
    type.Base<UIWindow>()
        .Field("headerLabel", &CompensationPopup::_headerLabel)
        .Field("infoLabel", &CompensationPopup::_infoLabel)
        .Field("rewardLabel", &CompensationPopup::_rewardLabel)
        .Field("rewardIcon", &CompensationPopup::_rewardIcon)
        .Field("claimButton", &CompensationPopup::_claimButton);
}

void CompensationPopup::SetReward(const IRewardDisplayData& reward) {
    // A quantity of 5 for a reward named Gems reads "5 Gems"; without a quantity the name stands
    // alone.
    _rewardLabel->SetText(reward.HasQuantity() ? reward.Quantity() + " " + reward.Name() : reward.Name());
    // Set on each call in both directions, so that a plain reward after one with content gets its
    // label back.
    _rewardLabel->Node().SetActive(!dynamic_cast<const IRewardWithContent*>(&reward));
    _rewardIcon->SetSprite(reward.Icon());
}

void CompensationPopup::SetText(const std::string& text, const std::string& header) {
    _infoLabel->SetText(text);
    _headerLabel->SetText(header);
}

void CompensationPopup::AddListeners() {
    OnClick(_claimButton, [this] { ClaimClick(); });
}
