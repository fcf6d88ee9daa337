/*
 * Shows a reward's icon and name and hands the reward itself to the info button. The reward must
 * not be null, as it is read at once.
 */
#include "ui/rewards/ChestRewardViewWithInfoButton.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/rewards/RewardCaptions.h"
#include "ui/tooltips/InfoButton.h"

DESCRIBE(ChestRewardViewWithInfoButton) {
    type.Base<Component>()
        .Field("_nameTheme", &ChestRewardViewWithInfoButton::_nameTheme)
        .Field("_rewardName", &ChestRewardViewWithInfoButton::_rewardName)
        .Field("_rewardIcon", &ChestRewardViewWithInfoButton::_rewardIcon)
        .Field("infoButton", &ChestRewardViewWithInfoButton::_infoButton);
}

void ChestRewardViewWithInfoButton::SetReward(const std::shared_ptr<IRewardDisplayData>& reward) {
    _infoButton->SetRewardData(reward);
    _rewardIcon->SetSprite(reward->Icon());
    // With the theme off, the label keeps its colour from the template or from an earlier call.
    if (_nameTheme) _rewardName->SetColor(reward->GetColor());
    _rewardName->SetRawText(RewardCaptions::Kind(*reward));
}

// Passes the call on to the button, the only part here that is disposed.
void ChestRewardViewWithInfoButton::Dispose() { _infoButton->Dispose(); }
