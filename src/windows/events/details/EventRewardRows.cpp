#include "windows/events/details/EventRewardRows.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "events/company/EventRewardContainers.h"
#include "rewards/Reward.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/rewards/RewardCaptions.h"
#include "ui/tooltips/InfoButton.h"

DESCRIBE(MilestoneRewardViewElement) {
    using Row = MilestoneRewardViewElement;
    type.Base<Component>()
        .Field("background", &Row::_background)
        .Field("highlightedColor", &Row::_highlightedColor)
        .Field("rankLabel", &Row::_rankLabel)
        .Field("rewardNameLabel", &Row::_rewardNameLabel)
        .Field("rewardIcon", &Row::_rewardIcon)
        .Field("rewardDescription", &Row::_rewardDescription)
        .Field("rewardInfoLabel", &Row::_rewardInfoLabel)
        .Field("infoButton", &Row::_infoButton)
        .Field("completedContent", &Row::_completedContent);
}

void MilestoneRewardViewElement::SetReward(const MilestoneRewardContainer& milestone) {
    Reward& reward = milestone.GetReward();
    _rankLabel->SetRawText(std::to_string(milestone.RequiredRank()));
    _rewardNameLabel->SetText(milestone.RewardTitleLocKey());
    _rewardIcon->SetSprite(reward.Icon());
    _rewardDescription->SetRawText(RewardCaptions::Title(reward));

    _rewardInfoLabel->Node().SetActive(reward.HasQuantity());
    _infoButton->Node().SetActive(!reward.HasQuantity());
    if (reward.HasQuantity())
        _rewardInfoLabel->SetRawText(reward.Quantity());
    else
        _infoButton->SetRewardData(reward.RewardDisplayData());
    SetHighlighted(false);
}

void MilestoneRewardViewElement::SetHighlighted(bool highlighted) {
    if (!_ownColor) _ownColor = _background->GetColor();
    _background->SetColor(highlighted ? _highlightedColor : *_ownColor);
    _completedContent->SetActive(highlighted);
}

DESCRIBE(LeaderboardRewardViewElement) {
    using Row = LeaderboardRewardViewElement;
    type.Base<Component>()
        .Field("leaderboardPosition", &Row::_leaderboardPosition)
        .Field("rewardName", &Row::_rewardName)
        .Field("rewardDescription", &Row::_rewardDescription)
        .Field("rewardIcon", &Row::_rewardIcon);
}

void LeaderboardRewardViewElement::SetReward(const LeaderboardRewardContainer& bracket) {
    _leaderboardPosition->SetRawText(bracket.Position());
    _rewardName->SetRawText(bracket.Title());
    _rewardDescription->SetRawText(RewardCaptions::Title(bracket.GetReward()));
    _rewardIcon->SetSprite(bracket.GetReward().Icon());
}
