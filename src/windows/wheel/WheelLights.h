#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/async/Task.h"
#include "engine/scene/Component.h"
#include "rewards/wheel/WheelOfFortuneConfig.h"

class Drawable;
class RectTransform;

// A lamp on a wheel's rim; its glow's opacity is the light.
class WheelLightBulb : public Component {
    REFLECTED(WheelLightBulb);

    void TurnOn(float time);
    void TurnOff(float time);
    void TurnOnOff(float time);
    // Unless every camera culls its glow.
    bool IsSeen() const;

private:
    void FadeTo(float alpha, float time, float delay = 0);

    Ref<Drawable> _glowImage;
};

// Chases light round the rim while its wheel spins, at the pace of the spin, and blinks in turns while it rests.
class WheelLightBulbsAnimationController : public Component {
    REFLECTED(WheelLightBulbsAnimationController);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void AllOff(float time);
    Task<> IdleLoop();
    Task<> ChaseLoop();
    // In rim order, or from the last lamp.
    std::vector<Ref<WheelLightBulb>> Ordered() const;

    bool _reverseOrder = false;
    WheelType _wheelType{};
    std::vector<Ref<WheelLightBulb>> _lightBulbs;
    float _idleFadeTime = 0.5f;
    float _idleDelayBetweenBulbs = 0.5f;
    float _spinFadeTime = 0.5f;
    float _spinCurveDelayMultiplier = 0.25f;

    bool _started = false;
    Subscription _loop;
    Subscription _clock;
    float _currentTime = 0;
    DisposableGroup _disposables;
};

// Bobs towards the VIP button, to draw the eye to it.
class VipButtonArrow : public Component {
    REFLECTED(VipButtonArrow);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<RectTransform> _rectTransform;
    Vector2 _startPos;
    Vector2 _endPos;
    Vector2 _offset{0, 20};
    float _duration = 0.5f;
};

// A gleam that sweeps over the VIP field now and then.
class VipFieldShine : public Component {
    REFLECTED(VipFieldShine);

private:
    void OnEnable() override;
    void OnDisable() override;
    Task<> Loop();

    Ref<SceneObject> _shineTransform;
    Vector2 _startPosition;
    Vector2 _endPosition;
    float _duration = 0.6f;
    float _delay = 2;
    Subscription _loop;
    bool _animationEnd = false;
};
