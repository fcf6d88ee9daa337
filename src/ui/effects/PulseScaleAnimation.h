#pragma once

#include "engine/scene/Component.h"

// Makes its object swell and shrink for as long as it is enabled.
class PulseScaleAnimation : public Component {
    REFLECTED(PulseScaleAnimation);

    void Restart();

    Vector3 maxScale{1};
    Vector3 minScale{1};
    // Of one whole pulse, in seconds.
    float animationTime = 1;

private:
    void OnEnable() override { Restart(); }
    void OnDisable() override { _animDisposable.Dispose(); }

    Subscription _animDisposable;
};
