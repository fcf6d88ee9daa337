#pragma once

#include <functional>
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Content.h"
#include "engine/scene/Component.h"

class AnimationPlayer;
class AnimationState;
class Button;
class IRewardDisplayData;
class LocalizedLabel;
class ManagerReward;
class RewardVisualsComponentBase;
class Slider;

// One card of a chest's summary. Its parent is its cell of the grid.
class ChestSummaryElementBase : public Component {
    REFLECTED(ChestSummaryElementBase);

    using DetailsHandler = std::function<void(const std::shared_ptr<IRewardDisplayData>&)>;

    // Takes up its cell, and stays hidden until ShowElement.
    virtual void SetElementData(std::shared_ptr<IRewardDisplayData> reward, DetailsHandler openDetailsClicked) = 0;
    virtual void FadeIn() = 0;
    virtual void FadeOut() = 0;
    virtual Ref<AnimationState> ShowElement() = 0;
    // Shows it fully at once.
    virtual void Skip() = 0;
    virtual void Dispose() = 0;
};

// For a manager's cards it also shows how far they bring that manager.
class ChestSummaryElement : public ChestSummaryElementBase {
    REFLECTED(ChestSummaryElement);

    void SetElementData(std::shared_ptr<IRewardDisplayData> reward, DetailsHandler openDetailsClicked) override;
    void FadeIn() override;
    void FadeOut() override;
    Ref<AnimationState> ShowElement() override;
    void Skip() override;
    void Dispose() override;

private:
    void ShowProgress(const ManagerReward* cards);

    Ref<SceneObject> _badgeNew;
    Asset<AnimationClip> _showAnimationClip, _fadeInAnimationClip, _fadeOutAnimationClip;
    Ref<AnimationPlayer> _player;
    Ref<Slider> _cardsProgressSlider;
    Ref<LocalizedLabel> _cardsProgressLabel;
    Ref<SceneObject> _levelUpIndicator;
    Ref<Button> _details;
    Ref<RewardVisualsComponentBase> _chestElementVisuals;

    Ref<AnimationState> _state;
    Subscription _detailsClicks;
};
