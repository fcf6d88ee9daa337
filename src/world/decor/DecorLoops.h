#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

class Tween;

// An animation that starts afresh whenever its object is switched on, and stops when it is switched off.
class DecorLoop : public Component {
    REFLECTED(DecorLoop);

    void Restart();

private:
    virtual Tween Animate() = 0;

    void OnEnable() override { Restart(); }
    void OnDisable() override { _running.Dispose(); }

    Subscription _running;
};

// A star in a canvas that turns once as it fades in and out, then rests.
class SparkStarAnimation : public DecorLoop {
    REFLECTED(SparkStarAnimation);

private:
    Tween Animate() override;
    virtual void SetAlpha(float alpha);

    float _animationTime = 1;
    float _pauseTime = 0;
    Curve _transparencyCurve;
};

// The same for a SpriteRenderer.
class SparkStarAnimationLegacy : public SparkStarAnimation {
    REFLECTED(SparkStarAnimationLegacy);

private:
    void SetAlpha(float alpha) override;
};

// Swells and shrinks, turning the faster the larger it is, then sleeps for a time of its own.
class BlinkAnimation : public DecorLoop {
    REFLECTED(BlinkAnimation);

    void Play() { Restart(); }

private:
    Tween Animate() override;
    void Show(Vector3 value);

    Vector3 _from;
    Vector3 _to{1};
    float _duration = 1;
    float _minSleep = 0;
    float _maxSleep = 1;
    bool _useScale = true;
    bool _useRotation = true;
};

// Scales width and height by a curve.
class BallGlowAnimation : public DecorLoop {
    REFLECTED(BallGlowAnimation);

private:
    void Awake() override { _restScale = Node().LocalScale(); }
    Tween Animate() override;

    float _animationTime = 1;
    Curve _scaleCurve;
    Vector3 _restScale{1};
};

// One of many rays, each shooting out at a pace and to a length of its own.
class RaysAnimation : public DecorLoop {
    REFLECTED(RaysAnimation);

private:
    Tween Animate() override;

    Curve _scaleCurve;
};

// Swings to its end angle, and settles there in ever smaller swings.
class AirdropChestSwing : public DecorLoop {
    REFLECTED(AirdropChestSwing);

    void RefreshAnimation() { Restart(); }

private:
    Tween Animate() override;
    Tween Swing(float from, float to, float seconds);

    float _swingUpTime = 1;
    float _swingDownTime = 1;
    float _fromRotation = 0;
    float _toRotation = 0;
};
