/*
 * Plays a dancer's clips one after another through the AnimationPlayer found among the children.
 * Each clip's end event starts the next, directly or by way of PlayReverse, so one call to
 * PlayNextClip sets off an endless chain.
 */
#include "world/figures/StageDancerAnimator.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"

namespace {
// The next clip fades in just before this one runs out.
constexpr float EndMargin = 0.05f;
}  // namespace

DESCRIBE(StageDancerAnimator) {
    type.Base<Component>()
        .Field("idleAnimation", &StageDancerAnimator::_idleAnimation)
        .Field("animationClips", &StageDancerAnimator::_animationClips)
        .Field("pingPongMode", &StageDancerAnimator::_pingPongMode)
        .Field("_fadeDuration", &StageDancerAnimator::_fadeDuration);
}

void StageDancerAnimator::OnEnable() {
    if (!_animationClips.empty()) _currentClipIdx = Random::Range(0, static_cast<int>(_animationClips.size()));
}

Ref<AnimationPlayer> StageDancerAnimator::Player() const { return GetComponentInChildren<AnimationPlayer>(true); }

void StageDancerAnimator::PlayIdle() {
    Player()->SetSpeed(1);
    Player()->Play(_idleAnimation, _fadeDuration);
}

void StageDancerAnimator::PlayNextClip() {
    const Ref<AnimationPlayer> player = Player();
    if (_animationClips.empty() || !player) return;
    // Steps on before playing, so the draw in OnEnable names the dance before the first one. With
    // three clips, 2 leads to 0; a single clip follows itself.
    _currentClipIdx = (_currentClipIdx + 1) % static_cast<int>(_animationClips.size());
    player->SetSpeed(1);
    player->Play(_animationClips[_currentClipIdx], _fadeDuration)
        ->SetEndEvent([this] { _pingPongMode ? PlayReverse() : PlayNextClip(); }, 1 - EndMargin);
}

void StageDancerAnimator::PlayReverse() {
    // Played backwards, the clip nears its end at 0.05 instead of 0.95, so the event moves there.
    Player()->Current()->SetEndEvent([this] { PlayNextClip(); }, EndMargin);
    Player()->SetSpeed(-1);
}
