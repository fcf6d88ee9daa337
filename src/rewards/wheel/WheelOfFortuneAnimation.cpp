/*
 * Describes every setting of the wheel's turn to the reflection layer, pairing a name with a
 * member pointer. The names are plain strings, so the compiler checks the members but not the
 * names, and a new setting must be added by hand.
 */
#include "rewards/wheel/WheelOfFortuneAnimation.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(WheelOfFortuneAnimation) {
    type.Field("Type", &WheelOfFortuneAnimation::Type)
        .Field("SpinDuration", &WheelOfFortuneAnimation::SpinDuration)
        .Field("SpinCount", &WheelOfFortuneAnimation::SpinCount)
        .Field("SpinCurve", &WheelOfFortuneAnimation::SpinCurve)
        .Field("BounceDuration", &WheelOfFortuneAnimation::BounceDuration)
        .Field("BounceMinAngle", &WheelOfFortuneAnimation::BounceMinAngle)
        .Field("BounceMaxAngle", &WheelOfFortuneAnimation::BounceMaxAngle)
        .Field("BounceCurve", &WheelOfFortuneAnimation::BounceCurve)
        .Field("RotateClockwise", &WheelOfFortuneAnimation::RotateClockwise)
        .Field("DelayBeforeClaim", &WheelOfFortuneAnimation::DelayBeforeClaim);
}
