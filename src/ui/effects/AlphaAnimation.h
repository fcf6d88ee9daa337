#pragma once

#include "engine/core/reflection/Enum.h"
#include "engine/scene/Component.h"
#include "ui/window/EaseType.h"

// Lets the image beside it pulse, starting at a random point so that several do not beat together.
class AlphaAnimation : public Component {
    REFLECTED(AlphaAnimation);

private:
    void OnEnable() override;
    void OnDisable() override { _animation.Dispose(); }

    float _animationTime = 1;
    float _from = 0;
    float _to = 1;
    EaseType _easeType = EaseType::linear;
    Subscription _animation;
};
