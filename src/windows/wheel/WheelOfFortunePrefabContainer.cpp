/*
 * Stages the two wheels: it frames them with their own camera, slides them in and out, and runs
 * the backdrop and the winner's glow. The window drives opening and framing through
 * AnimateWheelOpenClose and FitInto, while wheel events choose the visible wheel and start or end
 * the glow. Opening clears _fitted, so the first FitInto afterwards jumps to its aim and later
 * calls glide. Fades target their canvas and the glow's spin and scale target its container, so
 * each can be stopped on its own before a new one begins.
 */
#include "windows/wheel/WheelOfFortunePrefabContainer.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ObjectTweens.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "windows/wheel/WheelOfFortune.h"

DESCRIBE(WheelOfFortunePrefabContainer) {
    type.Base<Component>()
        .Field("renderCamera", &WheelOfFortunePrefabContainer::_renderCamera)
        .Field("minFov", &WheelOfFortunePrefabContainer::_minFov)
        .Field("maxFov", &WheelOfFortunePrefabContainer::_maxFov)
        .Field("wheelsContainer", &WheelOfFortunePrefabContainer::_wheelsContainer)
        .Field("regularWheel", &WheelOfFortunePrefabContainer::_regularWheel)
        .Field("vipWheel", &WheelOfFortunePrefabContainer::_vipWheel)
        .Field("wheelHiddenXPosition", &WheelOfFortunePrefabContainer::_wheelHiddenXPosition)
        .Field("containerVisibleYPosition", &WheelOfFortunePrefabContainer::_containerVisibleYPosition)
        .Field("containerHiddenYPosition", &WheelOfFortunePrefabContainer::_containerHiddenYPosition)
        .Field("containerShowAnimationTime", &WheelOfFortunePrefabContainer::_containerShowAnimationTime)
        .Field("glowContainer", &WheelOfFortunePrefabContainer::_glowContainer)
        .Field("bgShadow", &WheelOfFortunePrefabContainer::_bgShadow)
        .Field("bgCanvas", &WheelOfFortunePrefabContainer::_bgCanvas)
        .Field("glowCanvas", &WheelOfFortunePrefabContainer::_glowCanvas)
        .Field("regularColor", &WheelOfFortunePrefabContainer::_regularColor)
        .Field("vipColor", &WheelOfFortunePrefabContainer::_vipColor)
        .Field("bgShowAnimationTime", &WheelOfFortunePrefabContainer::_bgShowAnimationTime)
        .Field("fadeSpeed", &WheelOfFortunePrefabContainer::_fadeSpeed)
        .Field("rotateDuration", &WheelOfFortunePrefabContainer::_rotateDuration)
        .Field("rotateClockwise", &WheelOfFortunePrefabContainer::_rotateClockwise)
        .Field("group1CameraVerticalOffset", &WheelOfFortunePrefabContainer::_group1CameraVerticalOffset)
        .Field("wheelTop", &WheelOfFortunePrefabContainer::_wheelTop)
        .Field("wheelBottom", &WheelOfFortunePrefabContainer::_wheelBottom);
}

DESCRIBE(WheelOfFortuneRewardWinEffect) {
    type.Base<Component>().Field("particles", &WheelOfFortuneRewardWinEffect::_particles);
}

namespace {

using System = WheelOfFortuneSystem;

const WheelOfFortuneConfig& Config() { return *GameSettings::GetSetting<WheelOfFortuneConfig>(); }

}  // namespace

// Overwrites each alpha instead of scaling it, so drawables of different opacity come out equal;
// the rest of the colour is kept.
void SetDrawablesAlpha(SceneObject& group, float alpha) {
    for (const Ref<Drawable>& drawable : group.GetComponentsInChildren<Drawable>(true)) {
        Color color = drawable->GetColor();
        color.a = alpha;
        drawable->SetColor(color);
    }
}

// The tween belongs to the owner but targets the group, so that callers can end a running fade
// with Tweens::Kill on the group before they start another.
Tween FadeDrawables(const Object& owner, SceneObject& group, float alpha, float seconds) {
    // They fade together, so the first one speaks for all.
    const Ref<Drawable> first = group.GetComponentInChildren<Drawable>(true);
    // Starting from the alpha on show lets a fade turn round halfway without a jump. A group
    // without drawables runs from alpha to alpha, which changes nothing.
    const float from = first ? first->GetColor().a : alpha;
    const Ref<SceneObject> target = &group;
    return Tweens::Value(owner, from, alpha, seconds,
                         [target](float value) {
                             // The group may be gone before the fade ends, so the reference is
                             // tested at each step.
                             if (target) SetDrawablesAlpha(*target, value);
                         })
        .SetTarget(group);
}

Ref<IWheelOfFortune> WheelOfFortunePrefabContainer::RegularWheel() const { return _regularWheel; }
Ref<IWheelOfFortune> WheelOfFortunePrefabContainer::VipWheel() const { return _vipWheel; }

// Keeps the visible width steady on narrow screens by showing more height. With minFov 5, a 1080
// by 1920 screen has a ratio of 0.5625 and gets 5; 1080 by 2400 has 0.45 and gets 6.25. Wider
// screens would get less than minFov and are clamped up to it. maxFov must not be below minFov.
float WheelOfFortunePrefabContainer::FitOrthographicSize(float width, float height, float minFov, float maxFov) {
    if (width <= 0 || height <= 0) return minFov;
    const float size = minFov * 1 / ((width / height) / 0.5625f);
    return std::clamp(size, minFov, maxFov);
}

// Returns the usual view if the wheel already lies within the room, else one that is zoomed out
// and moved. Take a screen 2000 high, a usual size of 10 at height 0, a room from 400 to 1200 and
// a wheel from -5 to 5. It would span 500 to 1500, so the size becomes 10 * 2000 / 1600 = 12.5 and
// the height 2.5, which puts the wheel at 400 to 1200.
WheelOfFortunePrefabContainer::View WheelOfFortunePrefabContainer::FitWheel(View usual, float screenHeight, Rect room,
                                                                            float wheelBottom, float wheelTop) {
    if (screenHeight <= 0 || room.height <= 0 || usual.size <= 0) return usual;
    // An orthographic camera: a unit of the stage is the same number of pixels anywhere on the screen.
    const auto onScreen = [screenHeight](View view, float y) {
        return screenHeight / 2 + (y - view.height) * screenHeight / (2 * view.size);
    };
    if (onScreen(usual, wheelBottom) >= room.y && onScreen(usual, wheelTop) <= room.Max().y) return usual;
    View fitted;
    // The larger of the two, so the wheel may shrink to fit but is not blown up to fill a big
    // room.
    fitted.size = std::max(usual.size, (wheelTop - wheelBottom) * screenHeight / (2 * room.height));
    const float middle = (wheelTop + wheelBottom) / 2;
    // Raising the camera lowers the wheel on the screen, hence the minus: a room centred below the
    // screen's middle gives a camera above the wheel's middle.
    fitted.height = middle - (room.Center().y - screenHeight / 2) * 2 * fitted.size / screenHeight;
    return fitted;
}

// Meant to be called again and again while the wheel is open, as each call glides just one step
// towards the aim. A camera that is off is left alone.
void WheelOfFortunePrefabContainer::FitInto(Rect room) {
    if (!_renderCamera || !_renderCamera->Enabled()) return;
    const Vector2 screen = Screen::Size();
    const bool regularOnly = System::State().currentWheelMode == WheelMode::Regular;
    const View usual{FitOrthographicSize(screen.x, screen.y, _minFov, _maxFov),
                     regularOnly ? _group1CameraVerticalOffset : 0};
    // The wheel hangs a little above the container, which rests at its visible height once in.
    const float base = _containerVisibleYPosition;
    // Aims at the container's resting height, not its present one, so the camera does not chase
    // the container while it slides in.
    const View aim = FitWheel(usual, screen.y, room, base + _wheelBottom, base + _wheelTop);
    SceneObject& camera = _renderCamera->Node();
    const Vector3 at = camera.LocalPosition();
    View now{_renderCamera->OrthographicSize(), at.y};
    if (_fitted) {
        // A short glide as the window's room changes: a lesson's words come or go.
        const float step = std::min(1.0f, Time::UnscaledDeltaTime() * 8);
        // The step is a share of what is left: a frame of 0.025 seconds covers 0.2 of it. The cap
        // at 1 keeps a long frame from overshooting.
        now.size += (aim.size - now.size) * step;
        now.height += (aim.height - now.height) * step;
    } else {
        now = aim;
        _fitted = true;
    }
    _renderCamera->SetOrthographicSize(now.size);
    camera.SetLocalPosition({at.x, now.height, at.z});
}

// Pixels that the wheel's height at the usual size exceeds the room by. A wheel 10 units tall at
// size 10 on a screen 2000 high takes 1000 pixels, so a room of 800 gives 200 and one of 1200
// gives -200.
float WheelOfFortunePrefabContainer::ShortOfUsualSize(float roomHeight) const {
    const Vector2 screen = Screen::Size();
    const float usual = FitOrthographicSize(screen.x, screen.y, _minFov, _maxFov);
    return (_wheelTop - _wheelBottom) * screen.y / (2 * usual) - roomHeight;
}

// Puts the stage in its closed state before it listens, so nothing shows until
// AnimateWheelOpenClose brings it in.
void WheelOfFortunePrefabContainer::Awake() {
    if (_renderCamera) _renderCamera->SetEnabled(false);
    if (_glowCanvas) SetDrawablesAlpha(*_glowCanvas, 0);
    if (_bgCanvas) SetDrawablesAlpha(*_bgCanvas, 0);
    if (_wheelsContainer) _wheelsContainer->SetLocalPosition({0, _containerHiddenYPosition, 0});
    ResetGlow();

    _disposables += EventsManager::AddListener<System::WheelOpenClose>([this](const System::WheelOpenClose& event) {
        // Closing needs nothing here, as each wheel switches itself off on the same event.
        if (!event.open) return;
        if (const auto system = Systems::Find<System>()) ShowWheel(system->CurrentWheelType());
    });
    _disposables +=
        EventsManager::AddListener<System::WheelTypeChangeEvent>([this](const System::WheelTypeChangeEvent& event) {
            OnWheelTypeChange(event.wheelType, event.instantAnimation);
        });
    _disposables += EventsManager::AddListener<WheelOfFortune::WheelSpinStart>([this] { FadeGlowOut(); });
    _disposables += EventsManager::AddListener<WheelOfFortune::WheelSpinEnd>(
        [this](const WheelOfFortune::WheelSpinEnd& event) { PlayGlow(event.fieldType); });
}

void WheelOfFortunePrefabContainer::OnDestroy() { _disposables.Dispose(); }

void WheelOfFortunePrefabContainer::ShowWheel(WheelType type) {
    if (_regularWheel) _regularWheel->SetActive(type == WheelType::Regular);
    if (_vipWheel) _vipWheel->SetActive(type == WheelType::VIP);
}

// Each tween on the container and the backdrop is ended before its successor starts, so closing
// during the opening moves on from the present state.
void WheelOfFortunePrefabContainer::AnimateWheelOpenClose(bool visible) {
    if (_renderCamera) {
        if (visible) {
            const Vector2 screen = Screen::Size();
            _renderCamera->SetOrthographicSize(FitOrthographicSize(screen.x, screen.y, _minFov, _maxFov));
        }
        _renderCamera->SetEnabled(visible);
        // The next FitInto then takes its aim at once instead of gliding from the view set here.
        _fitted = false;
        SceneObject& camera = _renderCamera->Node();
        const Vector3 at = camera.LocalPosition();
        const bool regularOnly = System::State().currentWheelMode == WheelMode::Regular;
        camera.SetLocalPosition({at.x, regularOnly ? _group1CameraVerticalOffset : 0, at.z});
    }
    if (_wheelsContainer) {
        ObjectTweens::Kill(*_wheelsContainer);
        ObjectTweens::LocalMove(*_wheelsContainer, ObjectTweens::Axis::Y,
                                visible ? _containerVisibleYPosition : _containerHiddenYPosition,
                                _containerShowAnimationTime)
            .SetEase(visible ? Ease::OutBack : Ease::InBack);
    }
    if (_bgCanvas) {
        Tweens::Kill(*_bgCanvas);
        FadeDrawables(*this, *_bgCanvas, visible ? 1 : 0, _bgShowAnimationTime);
    }
}

// The two wheels stand side by side and move the same way. With a hidden position of 20, the
// regular wheel is at 0 and the VIP one at 20; after a switch to VIP they are at -20 and 0. The
// wheel that goes is moved as well, though ShowWheel has switched it off, so that it comes in from
// its own side next time.
void WheelOfFortunePrefabContainer::OnWheelTypeChange(WheelType type, bool instant) {
    ShowWheel(type);
    const bool vip = type == WheelType::VIP;
    const float seconds = instant ? 0 : Config().WheelSwitchAnimationDuration;
    if (_bgShadow) {
        Drawable& shadow = *_bgShadow;
        Tweens::Kill(shadow);
        Tweens::To(
            shadow, [&shadow] { return shadow.GetColor(); }, [&shadow](Color c) { shadow.SetColor(c); },
            vip ? _vipColor : _regularColor, seconds);
    }
    // The wheels are children of the container, which stands at the stage's middle.
    const auto slide = [seconds](const Ref<WheelOfFortune>& wheel, float x) {
        if (!wheel) return;
        ObjectTweens::Kill(*wheel);
        // Without a duration the place is set directly, and y and z are kept.
        if (seconds <= 0) {
            const Vector3 at = wheel->Node().LocalPosition();
            wheel->Node().SetLocalPosition({x, at.y, at.z});
        } else {
            ObjectTweens::LocalMove(*wheel, ObjectTweens::Axis::X, x, seconds).SetEase(Ease::OutCubic);
        }
    };
    slide(_regularWheel, vip ? -_wheelHiddenXPosition : 0);
    slide(_vipWheel, vip ? 0 : _wheelHiddenXPosition);
}

void WheelOfFortunePrefabContainer::FadeGlowOut() {
    if (!_glowCanvas) return;
    Tweens::Kill(*_glowCanvas);
    // The reset waits for the fade's end, since turning and shrinking the glow earlier would show.
    FadeDrawables(*this, *_glowCanvas, 0, _fadeSpeed).OnComplete([this] { ResetGlow(); });
}

// Ends the endless spin that PlayGlow starts and returns the glow to half size, from which the
// next win grows it.
void WheelOfFortunePrefabContainer::ResetGlow() {
    if (!_glowContainer) return;
    ObjectTweens::Kill(*_glowContainer);
    _glowContainer->SetLocalEulerAngles({0, 0, 0});
    _glowContainer->SetLocalScale(Vector3(0.5f));
}

void WheelOfFortunePrefabContainer::PlayGlow(WheelFieldType won) {
    if (!_glowCanvas || !_glowContainer) return;
    Tweens::Kill(*_glowCanvas);
    SceneObject& glow = *_glowContainer;
    // A linear full turn ends where it began, so the loop repeats without a visible seam.
    ObjectTweens::LocalSpinBy(glow, {0, 0, _rotateClockwise ? -360.0f : 360.0f}, _rotateDuration)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    FadeDrawables(*this, *_glowCanvas, 1, _fadeSpeed);
    ObjectTweens::Scale(glow, won == WheelFieldType::Common ? 0.85f : 1.0f, _fadeSpeed).SetEase(Ease::OutBack);
    // The wait starts together with the fade-in and lasts as long as the wheel's own wait before
    // the claim, so the glow begins to go as the prize is claimed. The canvas is tested again
    // because it may be gone by then.
    Tweens::Sequence(*this).AppendInterval(Config().AnimationConfig.DelayBeforeClaim).AppendCallback([this] {
        if (!_glowCanvas) return;
        FadeDrawables(*this, *_glowCanvas, 0, _fadeSpeed).OnComplete([this] { ResetGlow(); });
    });
}

void WheelOfFortuneRewardWinEffect::Awake() {
    _disposables +=
        EventsManager::AddListener<WheelOfFortune::WheelSpinEnd>([this](const WheelOfFortune::WheelSpinEnd& event) {
            // Mythic, Legendary and VIPSPIN set off the burst; Epic and the ranks below it end the
            // spin without one.
            const bool great = event.fieldType == WheelFieldType::Mythic ||
                               event.fieldType == WheelFieldType::Legendary ||
                               event.fieldType == WheelFieldType::VIPSPIN;
            if (!great) return;
            for (const Ref<ParticleSystem>& particles : _particles) {
                if (particles) particles->Play();
            }
        });
}
