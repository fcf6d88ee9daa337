/*
 * Repeats a turn and a pause for as long as the component is enabled. _stepStart holds the angle
 * reached by finished steps, the tween counts degrees within the running one, and ShowTurn adds
 * the two.
 */
#include "ui/effects/RotateAnimation.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"

DESCRIBE(RotateAnimation) {
    type.Base<Component>()
        .Field("animationTime", &RotateAnimation::animationTime)
        .Field("_easeType", &RotateAnimation::_easeType)
        .Field("_clockwise", &RotateAnimation::_clockwise)
        .Field("_angleDelta", &RotateAnimation::_angleDelta)
        .Field("_pauseTime", &RotateAnimation::_pauseTime);
}

void RotateAnimation::Restart() {
    _stepStart = 0;
    ShowTurn(0);

    // A positive angle about z turns counterclockwise.
    const float step = _clockwise ? -_angleDelta : _angleDelta;
    const Tween turn = Tweens::Value(*this, 0.0f, step, animationTime, [this](float degrees) { ShowTurn(degrees); });
    _turns = Tweens::Sequence(*this)
                 .Append(turn.SetEase(_easeType))
                 .AppendInterval(_pauseTime)
                 .SetLoops(Tween::Forever)
                 .OnLoop([this, step] {
                     // Keeps the sum within one full turn, so it does not grow without end: a
                     // clockwise step of 90 from 0 gives 270.
                     _stepStart = Math::Repeat(_stepStart + step, 360);
                     ShowTurn(0);
                 });
    // OnRestingChanged tells only of changes, so a sequence made during rest is paused here.
    if (Resting()) _turns.Pause();
    _animDisposable = _turns.AsSubscription();
}

void RotateAnimation::ShowTurn(float degrees) {
    // x and y are written back as read; only z is driven.
    const Vector3 angles = Node().LocalEulerAngles();
    Node().SetLocalEulerAngles({angles.x, angles.y, _stepStart + degrees});
}
