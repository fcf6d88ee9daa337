#pragma once

#include "engine/core/tween/Ease.h"
#include "engine/core/tween/Tween.h"
#include "engine/scene/Component.h"

// Turns its object in the plane of the screen, by one step after another with a pause in between.
// Each time it is enabled it starts upright. While it rests, it holds where it is.
class RotateAnimation : public Component {
    REFLECTED(RotateAnimation);

    void Restart();
    bool OnlyShows() const override { return true; }

    // Of one step, in seconds.
    float animationTime = 1;

private:
    void OnEnable() override { Restart(); }
    void OnDisable() override { _animDisposable.Dispose(); }
    void OnRestingChanged() override { Resting() ? _turns.Pause() : _turns.Play(); }
    void ShowTurn(float degrees);

    Ease _easeType = Ease::Linear;
    bool _clockwise = false;
    float _angleDelta = 360;
    float _pauseTime = 0;
    // Where the running step began.
    float _stepStart = 0;
    Tween _turns;
    Subscription _animDisposable;
};
