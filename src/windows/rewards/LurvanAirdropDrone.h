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
// back while it hums. Its lane rises or falls, and where that is not enough draws nearer its edge, to keep its way
// clear of the club's signs and of the controls that stand out over the club, so that a tap meant for either reaches
// it; the waiters' amounts give way to it as to a sign.
class LurvanAirdropDrone : public AirdropDroneBase {
    REFLECTED(LurvanAirdropDrone);

    enum class FadeOutType { None, Half, Full };
    enum class LoopType { None, UntilDroneDisappears, FixedTime };

    void RestartDrone() override;
    void StopDrone() override;
    bool UpdateDrone() override;
    Rect GetButtonBounds() const override;

    // In screen pixels: how far its lane stands above its own place.
    float LaneShift() const { return _laneShift; }
    // In screen pixels: how far its lane stands aside towards the edge that it comes in by (never positive).
    float LaneAside() const { return _laneAside; }

    // In this time, 99 % of the way to a clear height is covered.
    static constexpr float SettleTime = 0.3f;
    // In the lane's units: the least room between the screen's edge and the drone where it hovers.
    static constexpr float EdgeRoom = 24;

private:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void EndLooping();
    // Moves the lane towards the height nearest `from` at which its way lies over the least of what it keeps clear
    // of, at once or in its time.
    void KeepClear(float from, bool atOnce);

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

    Vector2 _lanePlace;
    float _laneShift = 0;
    float _laneAside = 0;
    bool _initialized = false;
    TweenSequence _moveSequence;
    bool _moveSequenceFinished = true;
    Tween _loopEnd;
};

DESCRIBE_ENUM(LurvanAirdropDrone::FadeOutType, None, Half, Full);
DESCRIBE_ENUM(LurvanAirdropDrone::LoopType, None, UntilDroneDisappears, FixedTime);
