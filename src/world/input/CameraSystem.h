#pragma once

#include <functional>
#include <optional>

#include "engine/core/rx/Observable.h"
#include "framework/events/GameEvent.h"
#include "framework/systems/GameSystem.h"
#include "world/input/GameplayCamera.h"

class InputConfig;

// Moves the world's camera. Gestures and the game set a target, and what is shown eases towards it.
// The primary axis runs along a site, the secondary one from site to site. Screen positions are fractions.
class CameraSystem : public UpdatedSystem {
    REFLECTED(CameraSystem);

    struct CameraTransformLockEvent : GameEvent {
        Ref<SceneObject> lockTransform;
    };
    struct CameraTransformUnlockEvent : GameEvent {};

    // How far a drag may pull the camera past where it comes to rest.
    static constexpr float Overshoot = 40;

    void AwakeSystem() override;
    void RemoveSystem() override { _disposable.Dispose(); }
    void UpdateSystem() override;
    // Puts the camera back to its start.
    void Initialize();

    GameplayCamera& MainCam() { return _mainCam; }
    MoveAxis PrimaryMoveAxis() const { return _primaryMoveAxis; }
    float GetSelectedSiteSecondaryAxis() const { return _selectedSiteSecondaryAxis; }
    Vector3 DefaultPos() const { return _defaultPos.Vector(); }
    void SetDefaultPos(Vector3 position) { _defaultPos = ToAxes(position); }
    float CameraTargetFov() const { return _targetCameraState.FOV; }
    // How far the camera still has to go sideways.
    float XDiff() const;

    // Free movement. "Y" is up and down the screen, within the hard bounds; "X" is sideways, and unbounded.
    void SetWorldCameraPositionY(Vector3 position);
    void SetWorldCameraPositionX(Vector3 position) { SetWorldCameraX(ToAxes(position).SecondaryAxis); }
    void SetWorldCameraX(float value) { _targetCameraState.SecondaryAxis = value; }
    void SetDefaultCameraX() { SetWorldCameraX(_selectedSiteSecondaryAxis); }
    // Carries that point of the world that many pixels up the screen from where it shows now, as far as the club's
    // ends let it go.
    void CarryUp(Vector3 point, float pixels);
    // These two spring back into the range in which the camera may rest.
    void PositionSoftClamp();
    void ClampCameraX();
    // Ignored while locked.
    void SetCameraFov(float fov);

    // Bounds along the primary axis. The near one is where the screen's centre may go; the far one counts from it.
    // The safe area's margins stretch them: the club's near end comes down below the top bar as far as the bar stands
    // in from the screen's edge, and its far end comes up above the bottom bar likewise.
    void SetNearBound(float nearBound);
    void SetFarBound(float totalIslandDistance);
    void SetBoundsFromPosition(const GameAxisVector& position);
    void ResetSoftBounds();

    // Holds an object, plus an offset in the world, at a place on the screen until it is unlocked.
    void LockPositionToTransform(const Ref<SceneObject>& transform, Vector3 offset = {},
                                 Vector2 screenPosition = {0.5f, 0.5f});
    void LockPositionToTransform(const Ref<SceneObject>& transform, Vector3 offset, Vector2 screenPosition, float fov);
    void UnlockTransformPosition(bool resetPosition);
    bool IsCameraLocked() const { return static_cast<bool>(_lockTransform); }
    // Held by a lock, as a window holds the element it is about; a focus on its way to an element is not.
    bool IsFramingElement() const { return IsCameraLocked() && _framing; }
    Vector3 LockOffset() const { return _lockOffset.Vector(); }
    void SetLockCameraOffset(float value) { _lockOffset.PrimaryAxis = value; }
    void SetSecondaryAxisLockOffset(float value) { _lockOffset.SecondaryAxis = value; }
    void ResetLockOffset() { _lockOffset = _defaultLockOffset; }

    // Both set off at once, and complete without a value on arrival. (0, 0) stands for the screen's centre.
    Observable<Unit> SwitchSite(int index);
    Observable<Unit> FocusElement(const Ref<SceneObject>& transform, bool moveXAxis, Vector2 screenPosition,
                                  bool focusWithFovChange);
    bool SwitchingSite() const { return _switchingSite; }

    // What lies wholly behind the interface's bars is not drawn.
    void SetAdditionalCullingBounds(float bottomCullingInPixels, float topCullingInPixels);

private:
    struct Range {
        float min = 0;
        float max = 0;

        // A range that is shorter than nothing holds its start alone.
        float Clamp(float value) const { return Math::Clamp(value, min, std::max(min, max)); }
    };

    GameAxisVector ToAxes(Vector3 world) const { return {world, _primaryMoveAxis}; }
    Ref<Camera> FindCamera();
    void InitializeFov();
    void UpdateCamera();
    void FollowLockedTransform();
    void UpdateUICulling();
    GameAxisVector WayLeft() const;
    // How far the camera moves along the primary axis to carry the ground shown at that height (a share of the
    // screen's, from the bottom) that many pixels down the screen (up, for a negative count).
    float PrimaryAxisForPixels(float height, float pixels) const;
    void UpdateHardBounds();
    // Where along the primary axis the free camera comes to rest from there: free play never leaves it outside the
    // soft bounds, but a lesson's focus may have carried it past them (centring the bar at the club's near end pulls
    // the club down the screen, and the stages with it, off its bottom).
    float RestingPrimaryAxis(float primaryAxis) const;
    // The player moved the margins.
    void ApplyMargins();
    Observable<Unit> OnArrival(std::function<float()> distanceLeft, std::function<void()> arrived);

    bool _pause = false;
    // In this time, 99 % of the way to the target is covered.
    float positionLerpTime = 0.5f;

    GameplayCamera _mainCam;
    MoveAxis _primaryMoveAxis = MoveAxis::X;
    Ref<InputConfig> _inputConfig;
    CameraState _targetCameraState;
    CameraState _interpolatingCameraState;
    GameAxisVector _defaultPos;
    float _selectedSiteSecondaryAxis = 0;
    bool _switchingSite = false;
    Range _fovLimits;
    Range _cameraHardBounds;
    Range _cameraSoftBounds;
    // The hard bounds as they would be without margins; no far one until a club has set it.
    float _nearCameraBound = 0;
    // How far the top margin has moved the near bound.
    float _nearShift = 0;
    std::optional<float> _farDistance;

    // Where free play left off.
    GameAxisVector _lastFreeMovementPos;
    float _zoomVal = 0;

    Ref<SceneObject> _lockTransform;
    // Whether the lock was a window's rather than a focus's.
    bool _framing = false;
    // Counts locks and focuses, so that an arriving focus does not undo a later one.
    int _lockNumber = 0;
    GameAxisVector _lockOffset;
    GameAxisVector _defaultLockOffset;
    Vector2 _screenPos;
    bool _focusMoveSecondaryAxis = false;
    float _lockFov = 0;

    float _uiTopCullingInPixels = 0;
    float _uiBottomCullingInPixels = 0;
    DisposableGroup _disposable;
};
