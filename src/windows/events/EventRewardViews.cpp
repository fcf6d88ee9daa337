/*
 * Puts a prize's title and icon on a view element. Leaderboard and milestone containers have an
 * overload each, and both unwrap the reward and end in Show. The Lurvan variant also tints an
 * outline and a glow, for leaderboard prizes only, since the milestone overload is not virtual.
 */
#include "windows/events/EventRewardViews.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "events/company/EventRewardContainers.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/rewards/RewardCaptions.h"

DESCRIBE(EventRewardViewElement) {
    type.Base<Component>()
        .Field("nameLabel", &EventRewardViewElement::_nameLabel)
        .Field("image", &EventRewardViewElement::_image);
}

void EventRewardViewElement::SetEventReward(const LeaderboardRewardContainer& container) {
    Show(container.GetReward());
}

void EventRewardViewElement::SetEventReward(const MilestoneRewardContainer& container) { Show(container.GetReward()); }

void EventRewardViewElement::Show(const Reward& reward) {
    _nameLabel->SetRawText(RewardCaptions::Title(reward));
    _image->SetSprite(reward.Icon());
}

DESCRIBE(LurvanEventRewardViewElement) {
    type.Base<EventRewardViewElement>()
        .Field("outlineImage", &LurvanEventRewardViewElement::_outlineImage)
        .Field("glowImage", &LurvanEventRewardViewElement::_glowImage);
}

void LurvanEventRewardViewElement::SetEventReward(const LeaderboardRewardContainer& container) {
    EventRewardViewElement::SetEventReward(container);
    const Reward& reward = container.GetReward();
    // A research reward already has its name and icon from the base call, and leaves the two
    // images in the colours they have.
    if (dynamic_cast<const ResearchReward*>(&reward)) return;
    _outlineImage->SetColor(reward.GetColor());
    _glowImage->SetColor(reward.GetColor());
}
