#pragma once

#include "engine/core/tween/Tween.h"
#include "engine/scene/Component.h"

// Makes its object swell and shrink for as long as it is enabled. In a closed window, where nobody sees it, it keeps
// its beat but moves nothing, and shows where the beat has come to as the window opens again.
class PulseScaleAnimation : public Component {
    REFLECTED(PulseScaleAnimation);

    void Restart();

    Vector3 maxScale{1};
    Vector3 minScale{1};
    // Of one whole pulse, in seconds.
    float animationTime = 1;

private:
    void OnEnable() override;
    void OnDisable() override;

    Tween _pulse;
    Subscription _animDisposable;
    Subscription _windowOpens;
    bool _unseen = false;
};
