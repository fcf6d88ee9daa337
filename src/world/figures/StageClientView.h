#pragma once

#include "world/figures/AnimationClips.h"
#include "world/figures/Figure.h"

// A guest in front of a stage, who claps while there is dancing.
class StageClientView : public Figure {
    REFLECTED(StageClientView);

    enum class StageClientAnimation { Davo = 0, Clap = 1 };

    void PlayAnimation(StageClientAnimation type);

private:
    void Awake() override;
    void OnEnable() override { PlayAnimation(_currentAnimationType); }
    void PlayIdle();

    Asset<AnimationClips> _animationClips;
    Asset<AnimationClips> _idleAnimationClips;
    float _fadeDuration = 0.3f;

    ClipCycle _applause;
    StageClientAnimation _currentAnimationType = StageClientAnimation::Davo;
};
