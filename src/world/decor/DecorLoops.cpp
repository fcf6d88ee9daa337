#include "world/decor/DecorLoops.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"

DESCRIBE(DecorLoop) { type.Base<Component>(); }
DESCRIBE(AirdropChestSwing) {
    type.Base<DecorLoop>()
        .Field("swingUpTime", &AirdropChestSwing::_swingUpTime)
        .Field("swingDownTime", &AirdropChestSwing::_swingDownTime)
        .Field("fromRotation", &AirdropChestSwing::_fromRotation)
        .Field("toRotation", &AirdropChestSwing::_toRotation);
}

void DecorLoop::Restart() { _running = Animate().AsSubscription(); }

Tween AirdropChestSwing::Animate() {
    constexpr float Damping = 1.5f;
    const TweenSequence swings = Tweens::Sequence(*this).Append(Swing(_fromRotation, _toRotation, _swingUpTime));
    for (float reach = _toRotation - _fromRotation; std::abs(reach) > 1;) {
        reach /= Damping;
        swings.Append(Swing(_toRotation, _toRotation - reach, _swingDownTime))
            .Append(Swing(_toRotation - reach, _toRotation, _swingUpTime));
    }
    return swings;
}

Tween AirdropChestSwing::Swing(float from, float to, float seconds) {
    return Tweens::Value(*this, from, to, seconds, [this](float angle) { Node().SetLocalEulerAngles({0, 0, angle}); })
        .SetEase(Ease::InOutSine);
}
