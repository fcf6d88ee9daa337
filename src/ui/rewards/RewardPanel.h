#pragma once

#include <memory>

#include "engine/scene/Component.h"

class CardRewardBase;
class ChestRewardViewBase;
class ChestRewardViewWithInfoButton;
class IRewardDisplayData;
class SubReward;

// Shows any reward in the way that suits it: as a manager's card, a chest or an amount. The kit's <reward> is one.
class RewardPanel : public Component {
    REFLECTED(RewardPanel);

    // Null shows nothing.
    void SetReward(const std::shared_ptr<IRewardDisplayData>& rewardDisplayData);

private:
    Ref<ChestRewardViewBase> _chestRewardView;
    Ref<ChestRewardViewWithInfoButton> _chestRewardViewWithInfoButton;
    Ref<CardRewardBase> _cardRewardView;
    Ref<SceneObject> _cardRewardPanel;
    Ref<SubReward> _defaultRewardView;
    Ref<SceneObject> _defaultRewardPanel;
    bool _useChestViewWithInfoButton = false;
};
