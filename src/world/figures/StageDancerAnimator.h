#pragma once

#include <vector>

#include "engine/core/Content.h"
#include "engine/scene/Component.h"

class AnimationClip;
class AnimationPlayer;

// Takes a dancer through their dances, beginning with any one of them.
class StageDancerAnimator : public Component {
    REFLECTED(StageDancerAnimator);

    void PlayIdle();
    void PlayDance() { PlayNextClip(); }
    void PlayNextClip();
    // Plays the present dance back towards its start, then goes on to the next.
    void PlayReverse();

protected:
    void OnEnable() override;

private:
    Ref<AnimationPlayer> Player() const;

    Asset<AnimationClip> _idleAnimation;
    std::vector<Asset<AnimationClip>> _animationClips;
    bool _pingPongMode = false;
    float _fadeDuration = 0.3f;

    int _currentClipIdx = -1;
};
