#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/tween/Tween.h"
#include "engine/scene/Component.h"
#include "rewards/wheel/IWheelOfFortune.h"
#include "rewards/wheel/WheelOfFortuneConfig.h"

class Camera;
class Drawable;
class ParticleSystem;
class WheelOfFortune;

// Sets the opacity of everything drawn below an object, each keeping its own colour.
Tween FadeDrawables(const Object& owner, SceneObject& group, float alpha, float seconds);
void SetDrawablesAlpha(SceneObject& group, float alpha);

// The stage behind the wheel window: its own camera, the two wheels, which slide in and out and swap, and the glow
// that turns behind a won prize.
class WheelOfFortunePrefabContainer : public Component, public IWheelOfFortunePrefabContainer {
    REFLECTED(WheelOfFortunePrefabContainer);

    void AnimateWheelOpenClose(bool visible) override;
    Ref<IWheelOfFortune> RegularWheel() const override;
    Ref<IWheelOfFortune> VipWheel() const override;

    // Half the visible height, for a screen of that shape: a 9:16 screen gets the least, narrower ones more.
    static float FitOrthographicSize(float width, float height, float minFov, float maxFov);

    // The stage camera's half height and its height over the stage's middle.
    struct View {
        float size = 0;
        float height = 0;
        bool operator==(const View&) const = default;
    };
    // Where the camera stands so that the wheel, from `wheelBottom` to `wheelTop` over the stage's middle, lies within
    // `room` (screen pixels from the bottom left, on a screen `screenHeight` tall): at `usual` where the wheel fits
    // there; else back far enough for it to fit, and with the wheel in the room's middle.
    static View FitWheel(View usual, float screenHeight, Rect room, float wheelBottom, float wheelTop);
    // The window's room for the wheel, between what it shows above and below it. The camera glides there, but for
    // the first frame after the stage came in.
    void FitInto(Rect room);
    // How many pixels a room that tall is short of showing the wheel at its usual size.
    float ShortOfUsualSize(float roomHeight) const;

private:
    void Awake() override;
    void OnDestroy() override;
    void ShowWheel(WheelType type);
    void OnWheelTypeChange(WheelType type, bool instant);
    void FadeGlowOut();
    void PlayGlow(WheelFieldType won);
    void ResetGlow();

    Ref<Camera> _renderCamera;
    float _minFov = 2.5f;
    float _maxFov = 3.1f;
    Ref<SceneObject> _wheelsContainer;
    Ref<WheelOfFortune> _regularWheel;
    Ref<WheelOfFortune> _vipWheel;
    float _wheelHiddenXPosition = 7;
    float _containerVisibleYPosition = 0;
    float _containerHiddenYPosition = -7;
    float _containerShowAnimationTime = 0.5f;
    Ref<SceneObject> _glowContainer;
    // Tinted by the wheel in use.
    Ref<Drawable> _bgShadow;
    // Everything drawn below these fades as one.
    Ref<SceneObject> _bgCanvas;
    Ref<SceneObject> _glowCanvas;
    Color _regularColor{0.2f, 0.1f, 0.45f, 1};
    Color _vipColor{0.45f, 0.25f, 0.05f, 1};
    float _bgShowAnimationTime = 0.5f;
    float _fadeSpeed = 0.5f;
    float _rotateDuration = 10;
    bool _rotateClockwise = false;
    float _group1CameraVerticalOffset = -0.25f;
    // The wheel's reach over and under the stage's middle, pointer, lamps and rim included.
    float _wheelTop = 1.6f;
    float _wheelBottom = -1.3f;
    // The camera stands where the stage came in with, until the window first gives it room.
    bool _fitted = false;
    DisposableGroup _disposables;
};

// Sparks over the wheel when a great prize is won.
class WheelOfFortuneRewardWinEffect : public Component {
    REFLECTED(WheelOfFortuneRewardWinEffect);

private:
    void Awake() override;
    void OnDestroy() override { _disposables.Dispose(); }

    std::vector<Ref<ParticleSystem>> _particles;
    DisposableGroup _disposables;
};
