#pragma once

#include "engine/core/Content.h"
#include "world/figures/Figure.h"

class AnimationClip;

// A bodyguard, who walks whenever something moves him, and faces the way he goes.
class BodyguardAnimator : public Figure {
    REFLECTED(BodyguardAnimator);

    bool OnlyShows() const override { return true; }

    // In units a second.
    void SetAnimationSpeed(float speed) { _walkingSpeed = speed; }
    // While loading he keeps facing the way he came.
    void SetLoading(bool loading) { _isLoading = loading; }

private:
    void Update() override;

    Asset<AnimationClip> _walkAnimation;
    Asset<AnimationClip> _idleAnimation;

    Vector3 _previousPosition;
    float _walkingSpeed = 1;
    bool _isLoading = false;
};
