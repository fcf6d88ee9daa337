/*
 * Swings the object's scale between minScale and maxScale without end.
 */
#include "ui/effects/PulseScaleAnimation.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(PulseScaleAnimation) {
    type.Base<Component>()
        .Field("maxScale", &PulseScaleAnimation::maxScale)
        .Field("minScale", &PulseScaleAnimation::minScale)
        .Field("animationTime", &PulseScaleAnimation::animationTime);
}

void PulseScaleAnimation::Restart() {
    // One leg takes half the time, as the way back is a leg of its own. Hiding is set here too,
    // since the object may already be resting when enabled.
    _pulse = Tweens::Value(*this, minScale, maxScale, animationTime / 2,
                           [this](Vector3 scale) { Node().SetLocalScale(scale); })
                 .SetEase(Ease::InOutCubic)
                 .SetLoops(Tween::Forever, LoopType::Yoyo)
                 .SetHidden(Resting());
    _animDisposable = _pulse.AsSubscription();
}
