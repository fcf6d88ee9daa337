#pragma once

#include <optional>

#include "engine/core/rx/Event.h"
#include "rewards/ClaimRewardVisualsData.h"
#include "rewards/IRewardDisplayData.h"
#include "rewards/chests/GatchaAnimationModel.h"
#include "ui/animation/AnimationSystem.h"

class ChestAnimation;

// Shows rewards that are already credited in the chest dialog, when its turn comes.
//
//     Systems::Get<AnimationSystem>()->Animate(std::make_shared<ChestAnimationCommand>(reward, data, false));
class ChestAnimationCommand : public Object, public IAnimation {
public:
    // One reward by itself, or its chest and then what that holds.
    ChestAnimationCommand(const std::shared_ptr<IRewardDisplayData>& reward, ChestAnimationData data,
                          bool showInterstitialAfterRewardClaim, std::function<void()> onFinished = {},
                          bool enableDoubleRewards = false, bool isRankUpChest = false);
    // A list, out of the chest that `data` names or out of the one given.
    ChestAnimationCommand(RewardDisplayList rewards, ChestAnimationData data, bool showInterstitialAfterRewardClaim);
    ChestAnimationCommand(RewardDisplayList rewards, std::optional<GatchaAnimationModel> animationModel,
                          std::optional<GatchaAnimationSprite> animationSprite, ChestAnimationData data,
                          bool showInterstitialAfterRewardClaim);

    void Animate(std::function<void()> animationEndedCallback) override;
    bool ShowInterstitialWhenFinished() const override { return _showInterstitial; }
    void Dispose() override;

    Event<> OnFinished;
    bool EnableDoubleRewards = false;

private:
    void UseChest(std::string_view boxId);

    RewardDisplayList _rewards;
    std::optional<GatchaAnimationModel> _animationModel;
    std::optional<GatchaAnimationSprite> _animationSprite;
    ChestAnimationData _data;
    Ref<ChestAnimation> _animationInstance;
    bool _showInterstitial;
};
