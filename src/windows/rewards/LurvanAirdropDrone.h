#pragma once

#include "engine/core/tween/Tween.h"
#include "rewards/airdrop/AirdropDroneBase.h"

class AudioAsset;
class AudioSource;
class Button;
class CanvasGroup;
class RectTransform;

// A hand that points at the drone for a player who lets several fly past.
class LurvanAirdropHandPointer : public Component {
    REFLECTED(LurvanAirdropHandPointer);

    static constexpr int MaxLevel = 60;

    // At every launch: counts the drones that were let go, and points once there were too many.
    void Show();
    void Hide();
    bool IsPointing() const;

private:
    void Awake() override;
    void Restart();

    Ref<SceneObject> _animator;
    int _showHandAfterSkippedAirdrops = 2;
    int _skippedAirdrops = 0;
    bool _isFirstAirdrop = true;
    TweenSequence _showHandSequence;
    Ref<CanvasGroup> _canvasGroup;
};

// The club's drone: it flies in from the side, hovers for a while with its gift, and flies off again. The music steps
// back while it hums.
class LurvanAirdropDrone : public AirdropDroneBase {
    REFLECTED(LurvanAirdropDrone);

    enum class FadeOutType { None, Half, Full };
    enum class LoopType { None, UntilDroneDisappears, FixedTime };

    void RestartDrone() override;
    void StopDrone() override;
    bool UpdateDrone() override;
    Rect GetButtonBounds() const override;

private:
    void Start() override;
    void EndLooping();

    float _moveInDuration = 5;
    float _moveOutDuration = 5;
    float _waitDuration = 5;
    Ref<RectTransform> _startRect;
    Ref<RectTransform> _targetRect;
    FadeOutType _fadeOutType = FadeOutType::Half;
    float _fadeOutTime = 1;
    LoopType _loopType = LoopType::UntilDroneDisappears;
    float _loopEndTime = 5;
    Ref<RectTransform> _droneObject;
    Ref<Button> _droneButton;
    Ref<AudioSource> _audioSource;
    std::string _audioAsset = "airdrop_drone";
    Ref<LurvanAirdropHandPointer> _handPointer;

    bool _initialized = false;
    TweenSequence _moveSequence;
    bool _moveSequenceFinished = true;
    Tween _loopEnd;
};

DESCRIBE_ENUM(LurvanAirdropDrone::FadeOutType, None, Half, Full);
DESCRIBE_ENUM(LurvanAirdropDrone::LoopType, None, UntilDroneDisappears, FixedTime);
