/*
 * Keeps two camera states: a target, which gestures, locks and focuses write to, and an
 * interpolating one, which eases towards it each frame unless paused and is then written to the
 * camera. While an object is locked, the target is worked out anew each frame from where that
 * object shows. Initialize has to come first, since it sets the camera, its axis and the default
 * position that the bounds start from. The hard bounds limit free movement along the primary axis,
 * and the soft ones, set in from them, say where it may rest.
 */
#include "world/input/CameraSystem.h"

#include "economy/systems/IInputCommandsHandlerSystem.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Subject.h"
#include "engine/scene/Template.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "ui/screen/SafeAreaPortrait.h"
#include "world/input/InputConfig.h"

namespace {

constexpr float DesignedAspect = 9.0f / 16;
// Easing covers only a share of the way each frame, so arriving means coming this near, not
// reaching the target.
constexpr float ArrivalDistance = 1;
// Where, up the screen, the club's ends show when the camera is at either bound: under the top bar and above the
// bottom one. The long lens draws the ground a little larger towards the bottom.
constexpr float NearEndOnScreen = 0.7f;
constexpr float FarEndOnScreen = 0.2f;

// The result falls as the top inset grows and rises with a taller screen: 1080 by 1920 without an
// inset gives 87.5 - 140 = -52.5, and an inset of 100 pixels takes off another 10.
float NearBoundForScreen() {
    const Vector2 size = Screen::Size();
    const float topInset = size.y - Screen::SafeArea().Max().y;
    return (1 - size.x / size.y) / 0.05f * 10 - 140 - 0.1f * topInset;
}

}  // namespace

DESCRIBE(CameraSystem) {
    type.Base<UpdatedSystem>()
        .Field("_pause", &CameraSystem::_pause)
        .Field("positionLerpTime", &CameraSystem::positionLerpTime);
}

void CameraSystem::AwakeSystem() {
    Initialize();
    SetBoundsFromPosition(_defaultPos);
    // The last phase before culling.
    _disposable += Engine::OnFrame(FramePhase::Layout, [this] { UpdateUICulling(); });
    _disposable +=
        EventsManager::AddListener<SafeAreaPortrait::SafeAreaChangedGameEvent>([this](const auto&) { ApplyMargins(); });
}

void CameraSystem::Initialize() {
    _inputConfig = GameSettings::GetSetting<InputConfig>();
    _lockFov = _inputConfig->AssemblyZoomFOV;
    _primaryMoveAxis = _inputConfig->PrimaryMoveAxis;

    _mainCam = GameplayCamera(FindCamera(), _primaryMoveAxis);
    _mainCam.Transform().SetPosition(_inputConfig->DefaultCameraPosition);
    _defaultPos = _mainCam.AxisPosition();
    _selectedSiteSecondaryAxis = _defaultPos.SecondaryAxis;
    InitializeFov();

    _targetCameraState = {};
    _targetCameraState.SetFromCamera(_mainCam);
    _interpolatingCameraState = _targetCameraState;
}

Ref<Camera> CameraSystem::FindCamera() {
    // While a full-screen window has it switched off, it does not count as the main camera.
    if (_mainCam.GetCamera()) return _mainCam.GetCamera();
    if (Camera* camera = Camera::Main()) return camera;
    return Template<Camera>("world/MainCamera").Instantiate(&Node());
}

void CameraSystem::InitializeFov() {
    const InputConfig& config = *_inputConfig;
    _fovLimits = {config.MinFOV, config.MaxFOV};
    _zoomVal = config.DefaultFOV;
    if (config.fovCalculationsType == FovCalculationsType::Scaled) {
        // This is 1 on a 9:16 screen and more on a taller one. At 1080 by 2400 it is 1.25, which
        // raises the lower limit by a quarter and leaves the upper; at 3:4 it is 0.75, which
        // lowers only the upper one.
        const float tallness = DesignedAspect * Screen::Size().y / Screen::Size().x;
        _fovLimits = {config.MinFOV * std::max(tallness, 1.0f), config.MaxFOV * std::min(tallness, 1.0f)};
        _zoomVal = _fovLimits.Clamp(config.DefaultFOV * tallness);
    }
    _mainCam.SetFieldOfView(_zoomVal);
}

void CameraSystem::UpdateSystem() {
    if (!_pause && _mainCam.GetCamera()) UpdateCamera();
}

void CameraSystem::UpdateCamera() {
    if (IsCameraLocked()) FollowLockedTransform();
    // Makes the easing independent of the frame rate: at 0.5 s, a frame of 1/60 s covers about
    // 14.2 %, and two of them leave the same 73.6 % of the way as one frame of 1/30 s.
    const float pct = 1 - std::pow(0.01f, Time::DeltaTime() / positionLerpTime);
    _interpolatingCameraState.LerpTowards(_targetCameraState, pct);
    _interpolatingCameraState.UpdateCamera(_mainCam);
}

// Finds the point at the object's height that now shows at the wanted screen place, and moves the
// target by what separates it from the object plus its offset. With the object at 30, an offset of
// 5 and that point at 20, the camera has 15 to go. The bounds are not applied, so a lock can carry
// the target past them.
void CameraSystem::FollowLockedTransform() {
    const Vector3 followed = _lockTransform->Position();
    const Vector3 shownThere =
        ClickerMath::TouchLocationOnGroundPlane(*_mainCam.GetCamera(), _screenPos * Screen::Size(), followed.y);
    const GameAxisVector wanted = ToAxes(_mainCam.WorldPosition() + followed + LockOffset() - shownThere);

    _targetCameraState.PrimaryAxis = wanted.PrimaryAxis;
    _targetCameraState.SecondaryAxis = _focusMoveSecondaryAxis ? wanted.SecondaryAxis : _selectedSiteSecondaryAxis;
    _targetCameraState.SecondaryAxisOffset = _lockOffset.SecondaryAxis;
    _targetCameraState.FOV = _lockFov;
}

float CameraSystem::XDiff() const {
    return std::abs(_interpolatingCameraState.SecondaryAxis - _targetCameraState.SecondaryAxis);
}

void CameraSystem::SetWorldCameraPositionY(Vector3 position) {
    _targetCameraState.PrimaryAxis = _cameraHardBounds.Clamp(ToAxes(position).PrimaryAxis);
}

void CameraSystem::CarryUp(Vector3 point, float pixels) {
    if (!_mainCam.GetCamera()) return;
    const Camera& camera = *_mainCam.GetCamera();
    // The camera goes as far as from the point to what shows where the point is to go, at the point's height.
    const Vector2 to = Vector2(camera.WorldToScreenPoint(point)) + Vector2(0, pixels);
    const Vector3 there = ClickerMath::TouchLocationOnGroundPlane(camera, to, point.y);
    _targetCameraState.PrimaryAxis =
        _cameraHardBounds.Clamp(ToAxes(_mainCam.WorldPosition() + point - there).PrimaryAxis);
}

void CameraSystem::PositionSoftClamp() {
    _targetCameraState.PrimaryAxis = _cameraSoftBounds.Clamp(_targetCameraState.PrimaryAxis);
}

// The sideways play around the selected site shrinks as the view widens: with limits of 20 and 40,
// a target of 30 leaves half of CameraBoundX to either side, and 40 leaves none.
void CameraSystem::ClampCameraX() {
    const float zoomedOut = Math::InverseLerp(_inputConfig->MinFOV, _inputConfig->MaxFOV, CameraTargetFov());
    const float halfWidth = (1 - zoomedOut) * _inputConfig->CameraBoundX;
    const Range range{_selectedSiteSecondaryAxis - halfWidth, _selectedSiteSecondaryAxis + halfWidth};
    _targetCameraState.SecondaryAxis = range.Clamp(_targetCameraState.SecondaryAxis);
}

void CameraSystem::SetCameraFov(float fov) {
    if (IsCameraLocked()) return;
    // _zoomVal keeps the free zoom for an unlock to return to. The sideways clamp reads the new
    // target, so it has to follow.
    _targetCameraState.FOV = _zoomVal = _fovLimits.Clamp(fov);
    ClampCameraX();
}

void CameraSystem::SetNearBound(float nearBound) {
    if (_inputConfig->CalculateNearBounds) nearBound = NearBoundForScreen();
    const Vector2 centre(Screen::Width() / 2, Screen::Height() / 2);
    const Vector3 lookedAt = ClickerMath::TouchLocationOnGroundPlane(*_mainCam.GetCamera(), centre);
    // The bound is given for the screen's centre but kept for the camera, so the distance between
    // the two is added: a bound of 100 with the camera at 20 and its centre on 50 becomes 70.
    _nearCameraBound = nearBound + ToAxes(_mainCam.WorldPosition() - lookedAt).PrimaryAxis;
    UpdateHardBounds();
}

void CameraSystem::SetFarBound(float totalIslandDistance) {
    _farDistance = totalIslandDistance;
    UpdateHardBounds();
    _targetCameraState.PrimaryAxis = _cameraHardBounds.Clamp(_targetCameraState.PrimaryAxis);
}

void CameraSystem::UpdateHardBounds() {
    const Rect area = SafeAreaPortrait::CustomSafeAreaRect();
    const float nearShift = PrimaryAxisForPixels(NearEndOnScreen, Screen::Size().y - area.Max().y);
    // A camera at the club's near end, where a launch puts it, keeps that end in sight below the top bar.
    if (_targetCameraState.PrimaryAxis <= _nearCameraBound + _nearShift + Overshoot + ArrivalDistance)
        _targetCameraState.PrimaryAxis += nearShift - _nearShift;
    // Remembered so that only the change is added to a camera at the near end: going from 5 to 8
    // moves it by 3, and a repeated call by nothing.
    _nearShift = nearShift;
    _cameraHardBounds.min = _nearCameraBound + nearShift;
    if (_farDistance)
        _cameraHardBounds.max = _nearCameraBound + *_farDistance + PrimaryAxisForPixels(FarEndOnScreen, -area.y);
    ResetSoftBounds();
}

// Closes the hard range to a single point. Dropping the far distance also keeps ApplyMargins and
// RestingPrimaryAxis from clamping until SetFarBound is called.
void CameraSystem::SetBoundsFromPosition(const GameAxisVector& position) {
    _cameraHardBounds = {position.PrimaryAxis, position.PrimaryAxis};
    _nearCameraBound = position.PrimaryAxis;
    _nearShift = 0;
    _farDistance.reset();
    ResetSoftBounds();
}

float CameraSystem::PrimaryAxisForPixels(float height, float pixels) const {
    if (pixels == 0 || !_mainCam.GetCamera()) return 0;
    const Vector2 to(Screen::Width() / 2, Screen::Height() * height);
    const Camera& camera = *_mainCam.GetCamera();
    return ToAxes(ClickerMath::TouchLocationOnGroundPlane(camera, to) -
                  ClickerMath::TouchLocationOnGroundPlane(camera, to - Vector2(0, pixels)))
        .PrimaryAxis;
}

void CameraSystem::ApplyMargins() {
    if (!_farDistance) return;
    UpdateHardBounds();
    PositionSoftClamp();
}

float CameraSystem::RestingPrimaryAxis(float primaryAxis) const {
    return _farDistance ? _cameraSoftBounds.Clamp(primaryAxis) : primaryAxis;
}

void CameraSystem::ResetSoftBounds() {
    // A range of 0 to 600 becomes 40 to 560. A hard range shorter than 80 turns the soft one
    // round, as 0 to 60 becomes 40 to 20, and Clamp then holds its start, 40.
    _cameraSoftBounds = {_cameraHardBounds.min + Overshoot, _cameraHardBounds.max - Overshoot};
}

void CameraSystem::LockPositionToTransform(const Ref<SceneObject>& transform, Vector3 offset, Vector2 screenPosition) {
    LockPositionToTransform(transform, offset, screenPosition, _inputConfig->AssemblyZoomFOV);
}

void CameraSystem::LockPositionToTransform(const Ref<SceneObject>& transform, Vector3 offset, Vector2 screenPosition,
                                           float fov) {
    EventsManager::SendEvent(CameraTransformLockEvent{.lockTransform = transform});
    _lastFreeMovementPos = ToAxes(_targetCameraState.GetPosition(_primaryMoveAxis));
    _lockTransform = transform;
    _framing = true;
    // Outdates a focus still on its way, whose arrival would otherwise clear this lock.
    ++_lockNumber;
    _lockFov = fov;
    _focusMoveSecondaryAxis = true;
    _lockOffset = _defaultLockOffset = ToAxes(offset);
    _screenPos = screenPosition;
}

void CameraSystem::UnlockTransformPosition(bool resetPosition) {
    EventsManager::SendEvent(CameraTransformUnlockEvent{});
    if (IsCameraLocked() && resetPosition) {
        // Fields not named here fall back to their defaults, so the SecondaryAxisOffset that the
        // lock wrote does not stay. Without a reset, the target remains where the lock last put
        // it.
        _targetCameraState = {.SecondaryAxis = _selectedSiteSecondaryAxis,
                              .Height = _defaultPos.Height,
                              .PrimaryAxis = RestingPrimaryAxis(_lastFreeMovementPos.PrimaryAxis),
                              .FOV = _zoomVal};
    }
    _lockTransform = nullptr;
}

Observable<Unit> CameraSystem::SwitchSite(int index) {
    const auto sites = Systems::Get<IInputCommandsHandlerSystem>();
    _selectedSiteSecondaryAxis = _defaultPos.SecondaryAxis + static_cast<float>(index * sites->AssemblySiteOffset());
    SetDefaultCameraX();
    _switchingSite = true;
    return OnArrival([this] { return std::abs(WayLeft().SecondaryAxis); }, [this] { _switchingSite = false; });
}

Observable<Unit> CameraSystem::FocusElement(const Ref<SceneObject>& transform, bool moveXAxis, Vector2 screenPosition,
                                            bool focusWithFovChange) {
    if (!IsCameraLocked()) {
        // What the last window's lock left behind must not shift this element, nor be where an unlock returns to.
        _lockOffset = _defaultLockOffset = ToAxes({});
        _lastFreeMovementPos = ToAxes(_targetCameraState.GetPosition(_primaryMoveAxis));
        _framing = false;
    }
    _lockTransform = transform;
    _focusMoveSecondaryAxis = moveXAxis;
    _screenPos = screenPosition == Vector2() ? Vector2(0.5f) : screenPosition;
    if (!focusWithFovChange) _lockFov = CameraTargetFov();

    return OnArrival([this] { return glm::length(WayLeft().Vector()); },
                     [this, number = ++_lockNumber] {
                         // If this focus took number 3 and a lock has since taken 4, the lock
                         // stays; the observable completes all the same.
                         if (number != _lockNumber) return;
                         _lockTransform = nullptr;
                         _lockFov = _inputConfig->AssemblyZoomFOV;
                     });
}

GameAxisVector CameraSystem::WayLeft() const {
    GameAxisVector way = ToAxes(_targetCameraState.GetPosition(_primaryMoveAxis) -
                                _interpolatingCameraState.GetPosition(_primaryMoveAxis));
    way.SecondaryAxis += _targetCameraState.SecondaryAxisOffset;
    return way;
}

// Checks the distance on every update from now on, whether or not there are subscribers. The
// arrived callback runs before the completion is sent, so subscribers find its changes already
// made.
Observable<Unit> CameraSystem::OnArrival(std::function<float()> distanceLeft, std::function<void()> arrived) {
    const Subject<Unit> arrival;
    _disposable += Observables::EveryUpdate()
                       .TakeWhile([distanceLeft = std::move(distanceLeft)] { return distanceLeft() > ArrivalDistance; })
                       .SubscribeCompleted([arrival, arrived = std::move(arrived)] {
                           arrived();
                           arrival.OnCompleted();
                       });
    return arrival;
}

void CameraSystem::SetAdditionalCullingBounds(float bottomCullingInPixels, float topCullingInPixels) {
    _uiBottomCullingInPixels = bottomCullingInPixels;
    _uiTopCullingInPixels = topCullingInPixels;
}

void CameraSystem::UpdateUICulling() {
    if (!_mainCam.GetCamera()) return;
    const float height = Screen::Size().y;
    // Stretches the band between the bars over the whole of clip space.
    const float band = std::max(height - _uiTopCullingInPixels - _uiBottomCullingInPixels, 1.0f);
    // With a height of 2000, 300 covered above and 200 below, the band is 1500: y is scaled by
    // 1.333 and shifted by 0.067. The band's upper edge, at 0.7 of clip space, lands on 1 and its
    // lower edge, at -0.8, on -1. The floor of one pixel keeps the division valid when the bars
    // cover the whole screen.
    Matrix cullingMaskMod(1);
    cullingMaskMod[1][1] = height / band;
    cullingMaskMod[3][1] = (_uiTopCullingInPixels - _uiBottomCullingInPixels) / band;
    _mainCam.SetCullingMatrix(cullingMaskMod * _mainCam.ProjectionMatrix() * _mainCam.WorldToCameraMatrix());
}
