/*
 * Carries one showing from the animation queue to the chest dialog and back. The constructors
 * settle the rewards and the chest's look, either given by the caller or looked up in the current
 * company's settings. Animate hands them to a pooled dialog, whose end comes back as OnFinished
 * and then as the queue's callback.
 */
#include "windows/chest/ChestAnimationCommand.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "rewards/chests/GatchaSettings.h"
#include "windows/chest/ChestAnimation.h"

namespace {

// Only construction leads here, so the look comes from the company that is current when the
// command is made, not when it is shown.
const GatchaSettings& Chests() {
    return *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->Settings()->Gatcha;
}

}  // namespace

ChestAnimationCommand::ChestAnimationCommand(const std::shared_ptr<IRewardDisplayData>& reward, ChestAnimationData data,
                                             bool showInterstitialAfterRewardClaim, std::function<void()> onFinished,
                                             bool enableDoubleRewards, bool isRankUpChest)
    : ChestAnimationCommand({reward}, std::nullopt, std::nullopt, std::move(data), showInterstitialAfterRewardClaim) {
    EnableDoubleRewards = enableDoubleRewards;
    if (onFinished) OnFinished.Subscribe(std::move(onFinished)).Detach();

    auto* container = dynamic_cast<IRewardWithContent*>(reward.get());
    // A plain reward keeps the list of one set above and gets no chest.
    if (!container) return;
    // The container gives way to what it holds; it is not shown as a card itself.
    _rewards = container->Content(0);
    UseChest(container->RewardBoxTypeId());
    // Has to follow UseChest, which would overwrite this sprite. The model stays as it was looked
    // up.
    if (isRankUpChest && Chests().UseDifferentChestForRankUp()) _animationSprite = Chests().GetRankUpAnimationSprite();
}

ChestAnimationCommand::ChestAnimationCommand(RewardDisplayList rewards, ChestAnimationData data,
                                             bool showInterstitialAfterRewardClaim)
    : ChestAnimationCommand(std::move(rewards), std::nullopt, std::nullopt, std::move(data),
                            showInterstitialAfterRewardClaim) {
    // Reads the member, because the parameter has already been moved from.
    UseChest(_data.BoxId);
}

ChestAnimationCommand::ChestAnimationCommand(RewardDisplayList rewards,
                                             std::optional<GatchaAnimationModel> animationModel,
                                             std::optional<GatchaAnimationSprite> animationSprite,
                                             ChestAnimationData data, bool showInterstitialAfterRewardClaim)
    : _rewards(std::move(rewards)),
      _animationModel(std::move(animationModel)),
      _animationSprite(std::move(animationSprite)),
      _data(std::move(data)),
      _showInterstitial(showInterstitialAfterRewardClaim) {}

void ChestAnimationCommand::Animate(std::function<void()> animationEndedCallback) {
    const auto onDisposed = [self = Ref(this), ended = std::move(animationEndedCallback)](ChestAnimation&) {
        // If the command is gone by the time the dialog ends, neither OnFinished nor the callback
        // runs.
        if (!self) return;
        // The dialog goes on to serve the next command.
        self->_animationInstance = nullptr;
        self->OnFinished();
        ended();
    };
    _animationInstance = ChestAnimation::CreateChestAnimationInstance(_rewards, _animationModel, _animationSprite,
                                                                      _data, onDisposed, EnableDoubleRewards);
    _animationInstance->Animate();
}

void ChestAnimationCommand::Dispose() {
    // Ending the dialog runs the handler above, so an early end is reported as well.
    if (_animationInstance) _animationInstance->Dispose();
}

void ChestAnimationCommand::UseChest(std::string_view boxId) {
    _animationModel = Chests().GetAnimationModel(boxId, _data.Rarity);
    _animationSprite = Chests().GetAnimationSprite(boxId, _data.Rarity);
}
