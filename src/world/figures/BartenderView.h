#pragma once

#include "world/figures/AnimationClips.h"
#include "world/figures/Figure.h"

// Stands behind the bar and goes through the chores.
class BartenderView : public Figure {
    REFLECTED(BartenderView);

private:
    void Awake() override { _chores.Shuffle(_animationClips); }
    void OnEnable() override { _chores.PlayNext(Player(), _fadeDuration); }

    std::vector<Asset<AnimationClip>> _animationClips;
    float _fadeDuration = 0.3f;
    ClipCycle _chores;
};
