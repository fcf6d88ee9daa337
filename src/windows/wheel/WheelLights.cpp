/*
 * Animates the lamps on the wheel's rim, the arrow of the VIP button and the shine of the VIP
 * field. The rim's controller runs one loop at a time: lamps blink in turns while idle, and a
 * start event for its wheel type swaps that for a chase paced by the spin's curve, until the end
 * event brings the blinking back. The loops are coroutines held by subscriptions, and the fades
 * and moves they start are separate tweens, which is why they are stopped separately.
 */
#include "windows/wheel/WheelLights.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/render/Drawable.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "windows/wheel/WheelOfFortune.h"

DESCRIBE(WheelLightBulb) { type.Base<Component>().Field("glowImage", &WheelLightBulb::_glowImage); }

DESCRIBE(WheelLightBulbsAnimationController) {
    type.Base<Component>()
        .Field("reverseOrder", &WheelLightBulbsAnimationController::_reverseOrder)
        .Field("wheelType", &WheelLightBulbsAnimationController::_wheelType)
        .Field("lightBulbs", &WheelLightBulbsAnimationController::_lightBulbs)
        .Field("idleFadeTime", &WheelLightBulbsAnimationController::_idleFadeTime)
        .Field("idleDelayBetweenBulbs", &WheelLightBulbsAnimationController::_idleDelayBetweenBulbs)
        .Field("spinFadeTime", &WheelLightBulbsAnimationController::_spinFadeTime)
        .Field("spinCurveDelayMultiplier", &WheelLightBulbsAnimationController::_spinCurveDelayMultiplier);
}

DESCRIBE(VipButtonArrow) {
    type.Base<Component>()
        .Field("rectTransform", &VipButtonArrow::_rectTransform)
        .Field("offset", &VipButtonArrow::_offset)
        .Field("duration", &VipButtonArrow::_duration);
}

DESCRIBE(VipFieldShine) {
    type.Base<Component>()
        .Field("shineTransform", &VipFieldShine::_shineTransform)
        .Field("startPosition", &VipFieldShine::_startPosition)
        .Field("endPosition", &VipFieldShine::_endPosition)
        .Field("duration", &VipFieldShine::_duration)
        .Field("delay", &VipFieldShine::_delay);
}

namespace {

const WheelOfFortuneAnimation& Animation() { return GameSettings::GetSetting<WheelOfFortuneConfig>()->AnimationConfig; }

}  // namespace

// ---- Lamps
// -----------------------------------------------------------------------------------------------------------

void WheelLightBulb::FadeTo(float alpha, float time, float delay) {
    if (!_glowImage) return;
    Drawable& glow = *_glowImage;
    // The glow is the tween's target, and Tweens::Kill on the glow finds the fade by it. FadeTo
    // itself kills nothing, so two fades can be lined up on one lamp.
    Tweens::To(
        glow, [&glow] { return glow.GetColor().a; },
        [&glow](float value) {
            // Reads the colour anew at each step, so only the alpha is changed and a tint set
            // meanwhile survives.
            Color color = glow.GetColor();
            color.a = value;
            glow.SetColor(color);
        },
        alpha, time)
        .SetDelay(delay);
}

bool WheelLightBulb::IsSeen() const { return _glowImage && !_glowImage->IsCulled(); }

void WheelLightBulb::TurnOn(float time) {
    // A fade still under way, or the delayed second half of TurnOnOff, would otherwise pull the
    // alpha the other way.
    if (_glowImage) Tweens::Kill(*_glowImage);
    FadeTo(1, time);
}

void WheelLightBulb::TurnOff(float time) {
    if (_glowImage) Tweens::Kill(*_glowImage);
    FadeTo(0, time);
}

void WheelLightBulb::TurnOnOff(float time) {
    if (!_glowImage) return;
    Tweens::Kill(*_glowImage);
    FadeTo(1, time);
    // Delayed by the length of the first fade: with a time of 0.2 the lamp brightens until 0.2 s
    // and is dark again at 0.4 s.
    FadeTo(0, time, time);
}

// ---- The rim
// ---------------------------------------------------------------------------------------------------------

void WheelLightBulbsAnimationController::Awake() {
    using Start = WheelOfFortune::WheelSpinStart;
    using End = WheelOfFortune::WheelSpinEnd;
    _disposables += EventsManager::AddListener<Start>([this](const Start& event) {
        // The event reaches the controllers of every wheel type, so each picks out its own.
        if (event.wheelType != _wheelType) return;
        AllOff(0.1f);
        _currentTime = 0;
        _clock = Engine::OnFrame(FramePhase::Update, [this] {
            // Held at SpinDuration, so the share in ChaseLoop ends at 1 and the chase keeps the
            // curve's last pace until the end event.
            _currentTime = std::min(_currentTime + Time::UnscaledDeltaTime(), Animation().SpinDuration);
        });
        _loop = ChaseLoop().AsSubscription();
    });
    _disposables += EventsManager::AddListener<End>([this](const End& event) {
        if (event.wheelType != _wheelType) return;
        _clock.Dispose();
        AllOff(0.1f);
        _loop = IdleLoop().AsSubscription();
    });
}

void WheelLightBulbsAnimationController::OnEnable() {
    // Only the first enabling puts the lamps out, and without a fade.
    if (!std::exchange(_started, true)) AllOff(0);
    if (!_loop) _loop = IdleLoop().AsSubscription();
}

void WheelLightBulbsAnimationController::OnDisable() {
    // A chase cut short here is not taken up again: OnEnable starts only the idle loop.
    _loop.Dispose();
    _clock.Dispose();
}

void WheelLightBulbsAnimationController::OnDestroy() { _disposables.Dispose(); }

void WheelLightBulbsAnimationController::AllOff(float time) {
    for (const Ref<WheelLightBulb>& bulb : _lightBulbs) {
        if (bulb) bulb->TurnOff(time);
    }
}

std::vector<Ref<WheelLightBulb>> WheelLightBulbsAnimationController::Ordered() const {
    // Reverses a copy, so the described order stays untouched.
    std::vector<Ref<WheelLightBulb>> bulbs = _lightBulbs;
    if (_reverseOrder) std::ranges::reverse(bulbs);
    return bulbs;
}

Task<> WheelLightBulbsAnimationController::IdleLoop() {
    const std::vector<Ref<WheelLightBulb>> bulbs = Ordered();
    // With four lamps the first pass lights 0 and 2 and darkens 1 and 3, and the next pass swaps
    // them.
    for (bool even = true;; even = !even) {
        // Only a wheel that somebody sees blinks: its window shows it while it is open.
        if (std::ranges::any_of(bulbs, [](const Ref<WheelLightBulb>& bulb) { return bulb && bulb->IsSeen(); })) {
            for (size_t i = 0; i < bulbs.size(); ++i) {
                if (!bulbs[i]) continue;
                if ((i % 2 == 0) == even) {
                    bulbs[i]->TurnOn(_idleFadeTime);
                } else {
                    bulbs[i]->TurnOff(_idleFadeTime);
                }
            }
        }
        // Stands outside the check for visibility: without a wait here, an unseen wheel would keep
        // the loop turning forever within one frame.
        co_await Delay(_idleDelayBetweenBulbs);
    }
}

Task<> WheelLightBulbsAnimationController::ChaseLoop() {
    const std::vector<Ref<WheelLightBulb>> bulbs = Ordered();
    co_await NextFrame();
    // With no lamps the remainder below would divide by zero.
    if (bulbs.empty()) co_return;
    for (size_t i = 0;; i = (i + 1) % bulbs.size()) {
        // An empty slot lights nothing but still takes its wait, so the chase keeps its rhythm
        // across the gap.
        if (bulbs[i]) bulbs[i]->TurnOnOff(_spinFadeTime);
        const WheelOfFortuneAnimation& animation = Animation();
        // At 2 seconds of a 5 second spin the share is 0.4; a duration of zero counts as already
        // finished, which also avoids the division.
        const float share = animation.SpinDuration > 0 ? _currentTime / animation.SpinDuration : 1;
        // A multiplier of 0.1 and a curve value of 2 bring the next lamp after 0.2 s.
        const float wait = _spinCurveDelayMultiplier * animation.SpinCurve.Evaluate(share);
        // A wait of nothing would light every lamp at once.
        co_await Delay(std::max(wait, 1.0f / 60));
    }
}

// ---- The VIP button's arrow and the VIP field's shine
// -----------------------------------------------------------------

void VipButtonArrow::Awake() {
    if (!_rectTransform) return;
    // Taken once, before any move has begun; read in OnEnable, it could be a point halfway along
    // an interrupted move.
    _startPos = _rectTransform->AnchoredPosition();
    _endPos = _startPos + _offset;
}

void VipButtonArrow::OnEnable() {
    if (!_rectTransform) return;
    RectTransform& rect = *_rectTransform;
    // OnDisable leaves the arrow wherever it was, so each run begins by putting it back.
    rect.SetAnchoredPosition(_startPos);
    Tweens::Sequence(*this)
        .Append(ObjectTweens::MoveAnchored(rect, _endPos, _duration).SetEase(Ease::OutQuad))
        .Append(ObjectTweens::MoveAnchored(rect, _startPos, _duration).SetEase(Ease::InQuad))
        .SetLoops(-1);
}

void VipButtonArrow::OnDisable() {
    // The sequence loops without end and has this component as its target, while its moves act on
    // the transform; both are killed.
    Tweens::Kill(*this);
    if (_rectTransform) ObjectTweens::Kill(*_rectTransform);
}

void VipFieldShine::OnEnable() { _loop = Loop().AsSubscription(); }

void VipFieldShine::OnDisable() {
    _loop.Dispose();
    // Disposing the loop ends the waiting, and the move already started is stopped here.
    if (_shineTransform) ObjectTweens::Kill(*_shineTransform);
}

Task<> VipFieldShine::Loop() {
    if (!_shineTransform) co_return;
    for (;;) {
        // Cleared before the move starts: left true from the last round, it would let the wait
        // below pass at once.
        _animationEnd = false;
        SceneObject& shine = *_shineTransform;
        // Only x and y are set; the shine keeps its own depth.
        shine.SetLocalPosition({_startPosition.x, _startPosition.y, shine.LocalPosition().z});
        ObjectTweens::LocalMove(shine, {_endPosition.x, _endPosition.y, shine.LocalPosition().z}, _duration)
            .OnComplete([this] { _animationEnd = true; });
        co_await WaitUntil([this] { return _animationEnd; });
        co_await Delay(_delay);
    }
}
