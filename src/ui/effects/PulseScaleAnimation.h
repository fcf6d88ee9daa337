#pragma once

#include "engine/core/tween/Tween.h"
#include "engine/scene/Component.h"

// Makes its object swell and shrink for as long as it is enabled. While it rests (in a closed window, where nobody
// sees it) it keeps its beat but moves nothing, and shows where the beat has come to as it wakes.
class PulseScaleAnimation : public Component {
    REFLECTED(PulseScaleAnimation);

    void Restart();
    bool OnlyShows() const override { return true; }

    Vector3 maxScale{1};
    Vector3 minScale{1};
    // Of one whole pulse, in seconds.
    float animationTime = 1;

private:
    void OnEnable() override { Restart(); }
    void OnDisable() override { _animDisposable.Dispose(); }
    void OnRestingChanged() override { _pulse.SetHidden(Resting()); }

    Tween _pulse;
    Subscription _animDisposable;
};
