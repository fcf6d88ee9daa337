#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "engine/core/reflection/Enum.h"

// How a wheel turns to the field it has chosen, and settles there.
struct WheelOfFortuneAnimation {
    REFLECTED_RECORD(WheelOfFortuneAnimation);

    enum class AnimationType {
        Smooth,   // stops on the field
        Elastic,  // overshoots, swings back too far, and settles
        Bounce,   // stops a little off, and settles
    };

    AnimationType Type = AnimationType::Smooth;
    float SpinDuration = 3;
    int SpinCount = 5;
    // Also paces the lights on the rim.
    Curve SpinCurve;
    float BounceDuration = 1;
    float BounceMinAngle = -20;
    float BounceMaxAngle = 20;
    Curve BounceCurve;
    bool RotateClockwise = false;
    float DelayBeforeClaim = 0;
};
DESCRIBE_ENUM(WheelOfFortuneAnimation::AnimationType, Smooth, Elastic, Bounce);
