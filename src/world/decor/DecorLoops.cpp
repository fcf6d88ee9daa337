/*
 * Builds the tweens behind a set of small decorations. Restart asks the derived class for a new
 * tween through Animate and keeps it in _running, which OnDisable disposes. Random choices and
 * starting poses are therefore settled once per start, not once per loop. All of them repeat
 * forever except AirdropChestSwing, which plays through and comes to rest.
 */
#include "world/decor/DecorLoops.h"

#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

DESCRIBE(DecorLoop) { type.Base<Component>(); }
DESCRIBE(SparkStarAnimation) {
    type.Base<DecorLoop>()
        .Field("animationTime", &SparkStarAnimation::_animationTime)
        .Field("_pauseTime", &SparkStarAnimation::_pauseTime)
        .Field("transparencyCurve", &SparkStarAnimation::_transparencyCurve);
}
DESCRIBE(SparkStarAnimationLegacy) { type.Base<SparkStarAnimation>(); }
DESCRIBE(BlinkAnimation) {
    type.Base<DecorLoop>()
        .Field("from", &BlinkAnimation::_from)
        .Field("to", &BlinkAnimation::_to)
        .Field("duration", &BlinkAnimation::_duration)
        .Field("minSleep", &BlinkAnimation::_minSleep)
        .Field("maxSleep", &BlinkAnimation::_maxSleep)
        .Field("useScale", &BlinkAnimation::_useScale)
        .Field("useRotation", &BlinkAnimation::_useRotation);
}
DESCRIBE(BallGlowAnimation) {
    type.Base<DecorLoop>()
        .Field("animationTime", &BallGlowAnimation::_animationTime)
        .Field("scaleCurve", &BallGlowAnimation::_scaleCurve);
}
DESCRIBE(RaysAnimation) { type.Base<DecorLoop>().Field("scaleCurve", &RaysAnimation::_scaleCurve); }
DESCRIBE(AirdropChestSwing) {
    type.Base<DecorLoop>()
        .Field("swingUpTime", &AirdropChestSwing::_swingUpTime)
        .Field("swingDownTime", &AirdropChestSwing::_swingDownTime)
        .Field("fromRotation", &AirdropChestSwing::_fromRotation)
        .Field("toRotation", &AirdropChestSwing::_toRotation);
}

void DecorLoop::Restart() { _running = Animate().AsSubscription(); }

Tween SparkStarAnimation::Animate() {
    // Only x and y are kept from the captured angles. As z is always set from t, 0.25 giving 90
    // degrees, a restart in mid-turn adds no tilt.
    const auto show = [this, angles = Node().LocalEulerAngles()](float t) {
        Node().SetLocalEulerAngles({angles.x, angles.y, t * 360});
        SetAlpha(_transparencyCurve.Evaluate(t));
    };
    // Sets the first pose at once, without waiting for the tween's first step.
    show(0);
    return Tweens::Sequence(*this)
        .Append(Tweens::Progress(*this, _animationTime, show).SetEase(Ease::Linear))
        .AppendInterval(_pauseTime)
        .SetLoops(Tween::Forever);
}

void SparkStarAnimation::SetAlpha(float alpha) { Node().GetComponent<Graphic>()->SetAlpha(alpha); }

void SparkStarAnimationLegacy::SetAlpha(float alpha) { Node().GetComponent<SpriteRenderer>()->SetAlpha(alpha); }

Tween BlinkAnimation::Animate() {
    const auto go = [this](Vector3 from, Vector3 to) {
        return Tweens::Value(*this, from, to, _duration, [this](Vector3 value) { Show(value); }).SetEase(Ease::Linear);
    };
    // The sleep is drawn while the sequence is built, so every loop repeats the same one until the
    // next Restart.
    return Tweens::Sequence(*this)
        .Append(go(_from, _to))
        .Append(go(_to, _from))
        .AppendInterval(Random::Range(_minSleep, _maxSleep))
        .SetLoops(Tween::Forever);
}

void BlinkAnimation::Show(Vector3 value) {
    if (_useScale) Node().SetLocalScale(value);
    // Turns on from the present rotation by value.x degrees at each call, so the angle adds up and
    // isn't brought back when the scale returns.
    if (_useRotation) Node().SetLocalRotation(Node().LocalRotation() * Math::AngleAxis(value.x, Math::Forward));
}

Tween BallGlowAnimation::Animate() {
    const auto show = [this](float t) {
        // Works from the scale saved in Awake, not the present one, or each step would multiply
        // the last. A rest scale of 2 and a curve value of 0.5 give 1; z is left alone.
        Node().SetLocalScale({Vector2(_restScale) * _scaleCurve.Evaluate(t), Node().LocalScale().z});
    };
    return Tweens::Progress(*this, _animationTime, show).SetEase(Ease::Linear).SetLoops(Tween::Forever);
}

Tween RaysAnimation::Animate() {
    const float pause = Random::Range(0.1f, 2.0f);
    const float extraLength = Random::Range(-0.05f, 0.07f);
    const float seconds = Random::Range(0.5f, 1.3f);
    const auto show = [this, extraLength](float t) {
        const Vector3 scale = Node().LocalScale();
        // The extra length is added to the curve, so a value of 1 ends anywhere from 0.95 to 1.07.
        Node().SetLocalScale({scale.x, _scaleCurve.Evaluate(t) + extraLength, scale.z});
    };
    // No height yet, so the ray stays unseen through its first pause.
    Node().SetLocalScale({0.2f, 0, 1});
    return Tweens::Sequence(*this)
        .AppendInterval(pause)
        .Append(Tweens::Progress(*this, seconds, show).SetEase(Ease::Linear))
        .SetLoops(Tween::Forever);
}

Tween AirdropChestSwing::Animate() {
    constexpr float Damping = 1.5f;
    const TweenSequence swings = Tweens::Sequence(*this).Append(Swing(_fromRotation, _toRotation, _swingUpTime));
    // Each round swings back by two thirds of the last reach and returns. From 0 to 3 degrees the
    // turning points are 1, 1.67 and 2.11, then a reach of 0.89 ends the loop with the chest at 3.
    // The reach keeps its sign, so a swing towards a smaller angle works too.
    for (float reach = _toRotation - _fromRotation; std::abs(reach) > 1;) {
        reach /= Damping;
        swings.Append(Swing(_toRotation, _toRotation - reach, _swingDownTime))
            .Append(Swing(_toRotation - reach, _toRotation, _swingUpTime));
    }
    return swings;
}

Tween AirdropChestSwing::Swing(float from, float to, float seconds) {
    // The sine easing slows at both ends, so one swing runs into the next without a jerk.
    return Tweens::Value(*this, from, to, seconds, [this](float angle) { Node().SetLocalEulerAngles({0, 0, angle}); })
        .SetEase(Ease::InOutSine);
}
