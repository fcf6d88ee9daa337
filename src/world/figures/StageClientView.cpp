/*
 * Switches a client between a shuffled round of applause and a single idle clip.
 */
#include "world/figures/StageClientView.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/reflection/Describe.h"

namespace {
constexpr float IdleFade = 0.5f;
constexpr float IdleSpeed = 2;
}  // namespace

DESCRIBE(StageClientView) {
    type.Base<Figure>()
        .Field("animationClips", &StageClientView::_animationClips)
        .Field("idleAnimationClips", &StageClientView::_idleAnimationClips)
        .Field("_fadeDuration", &StageClientView::_fadeDuration);
}

// Shuffle takes a copy, so the shared clips keep their order.
void StageClientView::Awake() { _applause.Shuffle(_animationClips->Clips); }

void StageClientView::PlayAnimation(StageClientAnimation type) {
    _currentAnimationType = type;
    // Every type other than Clap leads to the idle clip.
    if (type == StageClientAnimation::Clap) {
        _applause.PlayNext(Player(), _fadeDuration);
    } else {
        PlayIdle();
    }
}

// Uses the first idle clip alone, at double speed; the list must not be empty, or at(0) throws.
void StageClientView::PlayIdle() { Player().Play(_idleAnimationClips->Clips.at(0), IdleFade)->SetSpeed(IdleSpeed); }
