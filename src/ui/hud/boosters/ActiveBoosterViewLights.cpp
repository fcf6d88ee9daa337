/*
 * Plays the booster's lamps through two coroutines and a refresh on every frame. Blink only moves
 * a shared brightness value, and RefreshState applies it to the lamps the next boost would light.
 * Renew takes those lamps over for a while, holding a lock that keeps RefreshState away from them,
 * and then hands back to Blink. Stopping ends both coroutines and frees the lock.
 */
#include "ui/hud/boosters/ActiveBoosterViewLights.h"

#include "config/variants/BoosterVersionSystem.h"
#include "economy/boosters/Booster.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/ObjectTweens.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/localization/LocalizedLabel.h"
#include "world/audio/BrintAudioSystem.h"

DESCRIBE(ActiveBoosterViewLights) {
    type.Base<AActiveBoosterView>()
        .Field("blinkAnimationSpeed", &ActiveBoosterViewLights::_blinkAnimationSpeed)
        .Field("blinkAnimationDelay", &ActiveBoosterViewLights::_blinkAnimationDelay)
        .Field("renewAnimationSpeed", &ActiveBoosterViewLights::_renewAnimationSpeed)
        .Field("renewAnimationDelay", &ActiveBoosterViewLights::_renewAnimationDelay)
        .Field("renewAnimationPitchIncrease", &ActiveBoosterViewLights::_renewAnimationPitchIncrease)
        .Field("sparkAnimationSpeed", &ActiveBoosterViewLights::_sparkAnimationSpeed)
        .Field("sparkAnimationSize", &ActiveBoosterViewLights::_sparkAnimationSize)
        .Field("lightsController", &ActiveBoosterViewLights::_lightsController)
        .Field("renewButton", &ActiveBoosterViewLights::_renewButton)
        .Field("remainingTimeLabel", &ActiveBoosterViewLights::_remainingTimeLabel)
        .Field("ignoreBoosterVersion", &ActiveBoosterViewLights::_ignoreBoosterVersion);
}

DESCRIBE(LurvanActiveBoosterViewLights) { type.Base<ActiveBoosterViewLights>(); }

void ActiveBoosterViewLights::SetBooster(Booster& activeBooster, TimeSpan maxTime) {
    AActiveBoosterView::SetBooster(activeBooster, maxTime);
    // Added after the base class's call, which empties the group. The base class also empties it
    // on disable, and OnEnable only redraws the label, so following the booster again takes a new
    // SetBooster.
    _disposables += Observables::EveryUpdate().Subscribe([this] { RefreshState(); });
    _disposables += EventsManager::AddListener<SuccessRenewBoosterGameEvent>([this] { OnRenewBooster(); });
    _lightsController.RefreshTexts(activeBooster);
    RefreshState();
}

void ActiveBoosterViewLights::RefreshState() {
    // While Renew fades the won lamps in, a refresh would overwrite them with the ordinary state
    // on the next frame.
    if (_lockNextBoostAnimation || !_bindedBooster) return;
    _lightsController.RefreshLights(*_bindedBooster, CurrentLevel());
    for (const auto& light : _lightsController.GetLightsForNextBoost(*_bindedBooster, CurrentLevel()))
        light->SetBlinkState(_blinkAnimationState);
}

void ActiveBoosterViewLights::StartBlinkingAnimationCoroutine() { _blinkingCoroutine = Blink().AsSubscription(); }

void ActiveBoosterViewLights::StopBlinkingAnimationCoroutine() {
    _blinkingCoroutine.Dispose();
    // A renewal ends by blinking again, which would be heard long after the popup has closed.
    _renewCoroutine.Dispose();
    // A Renew that is cut short does not reach its own unlock, and RefreshState would stay idle
    // without this one.
    _lockNextBoostAnimation = false;
}

void ActiveBoosterViewLights::OnRenewBooster() {
    if (!_ignoreBoosterVersion && Systems::Get<BoosterVersionSystem>()->CurrentMode() == BoosterVersion::Old) return;
    // Has to come first, since it ends an earlier renewal and clears the lock that the new one
    // sets.
    StopBlinkingAnimationCoroutine();
    _renewCoroutine = Renew().AsSubscription();
    if (_renewButton) BounceRenewButton();
}

void ActiveBoosterViewLights::OnDisable() {
    AActiveBoosterView::OnDisable();
    StopBlinkingAnimationCoroutine();
}

void ActiveBoosterViewLights::RefreshRemainingTime(TimeSpan) {
    if (!_remainingTimeLabel) return;
    // A stopped clock would read as a boost that has just run out.
    if (IsSubscriptionActive())
        _remainingTimeLabel->SetText("MAX");
    else
        _remainingTimeLabel->SetText("ad_boost_popup_duration", {{"DUR", TimeText()}});
}

int ActiveBoosterViewLights::CurrentLevel() const {
    // Needs a bound booster. A stopped one has zero time left, so it gets the level for 0 minutes.
    return _bindedBooster->GetCurrentBoosterLevelFromRemainingTimeMinutes(TimeLeft().TotalMinutes());
}

Task<> ActiveBoosterViewLights::Blink() {
    _blinkAnimationState = 0;
    for (bool rising = true;; rising = !rising) {
        const float end = rising ? 1 : 0;
        // The clamp makes the value land exactly on 0 or 1, so comparing floats with != does end
        // the loop. It needs a speed above 0. With a speed of 1 and a delay of 0.1, a rise, a fall
        // and both rests take about 2.2 seconds.
        while (_blinkAnimationState != end) {
            co_await NextFrame();
            const float step = _blinkAnimationSpeed * Time::DeltaTime();
            _blinkAnimationState = Math::Clamp01(_blinkAnimationState + (rising ? step : -step));
        }
        PlayBlinkSound(rising);
        co_await Delay(_blinkAnimationDelay);
    }
}

Task<> ActiveBoosterViewLights::Renew() {
    _lockNextBoostAnimation = true;
    // Lamps and jingle are picked before the first wait and kept, because the booster is renewed
    // in the meantime and would then name other lamps as next.
    const AdBoostPopupLights won = _lightsController.GetLightsForNextBoost(*_bindedBooster, CurrentLevel());
    const std::string jingle = _lightsController.GetRenewJingleForLevel(_bindedBooster->NextBoosterTier() - 1);
    const Ref<BrintAudioSystem> audio = Systems::Get<BrintAudioSystem>();
    for (const auto& light : won) light->SetBlinkState(0);

    float pitch = 1;
    for (const auto& light : won) {
        light->RenewAnimation(_renewAnimationSpeed);
        audio->Play(_lightsController.lightRenewSound, false, {}, false, pitch);
        // Each lamp sounds higher than the one before: with an increase of 0.1 the pitches run 1,
        // 1.1, 1.2.
        pitch += _renewAnimationPitchIncrease;
        co_await Delay(_renewAnimationDelay);
    }
    for (const auto& light : won) light->SparkAnimation(_sparkAnimationSpeed, _sparkAnimationSize);
    if (!jingle.empty()) audio->Play(jingle);
    // Leaves the last lamp time to finish its fade before the lock opens. With 0.15 between lamps
    // and a fade of 0.25, three lamps hold the lock for 3 * 0.15 + 0.25 = 0.7 seconds.
    co_await Delay(_renewAnimationSpeed);

    _lockNextBoostAnimation = false;
    StartBlinkingAnimationCoroutine();
}

void ActiveBoosterViewLights::PlayBlinkSound(bool isOn) const {
    // The lamps' brightness goes on changing in these cases; only the sound is left out.
    if (IsSubscriptionActive() || !_bindedBooster || _bindedBooster->NextTimeIsEqual()) return;
    Systems::Get<BrintAudioSystem>()->Play(_lightsController.GetBlinkSound(isOn));
}

void ActiveBoosterViewLights::BounceRenewButton() {
    // Ends a bounce still under way, so that two do not pull at the same scale. The sequence
    // finishes at scale 1, which also makes good a bounce that was cut short.
    ObjectTweens::Kill(_renewButton);
    Tweens::Sequence(*_renewButton)
        .Append(ObjectTweens::Scale(_renewButton, 0.9f, 0.1f))
        .Append(ObjectTweens::Scale(_renewButton, 1.1f, 0.2f))
        .Append(ObjectTweens::Scale(_renewButton, 1.f, 0.1f));
}
