#pragma once

#include "engine/core/Curve.h"
#include "engine/core/tween/Tween.h"
#include "rewards/airdrop/AirdropDroneBase.h"

class AudioSource;
class Button;
class RectTransform;

// A drone that flies its button straight from one point of the screen to another at an even pace, bobbing on a curve
// if asked, and fades its hum in as it comes and out as it leaves the screen.
class AirdropDrone : public AirdropDroneBase {
    REFLECTED(AirdropDrone);

    void RestartDrone() override;
    void StopDrone() override;
    bool UpdateDrone() override;
    Rect GetButtonBounds() const override;

    // How far along its path the drone is; past 1 it has arrived.
    float Progress() const { return _progress; }

private:
    void Start() override;
    void FadeOutAudio();

    // The share of the path flown each second.
    float _speed = 0.5f;
    Ref<RectTransform> _startRect;
    Ref<RectTransform> _targetRect;
    bool _bounce = false;
    float _bounceStrength = 5;
    // Over the progress of the flight, in units of the strength.
    Curve _bounceCurve;
    float _audioFadeEnter = 1;
    float _audioFadeExit = 1;
    Ref<RectTransform> _droneObject;
    Ref<Button> _droneButton;
    Ref<AudioSource> _audioSource;

    bool _initialized = false;
    Vector3 _currentPosition{};
    float _progress = 0;
    bool _isAudioFadeExit = false;
    Tween _audioTweener;
};
