/*
 * Flies a drone from a start point to a target while its caller keeps the time. RestartDrone puts
 * it at the start and fades the hum in, UpdateDrone has to be called each frame to move it and
 * returns false once it has arrived, and StopDrone hides it and fades the hum out. A tap on the
 * drone only sends DroneTapSuccessGameEvent.
 */
#include "windows/rewards/AirdropDrone.h"

#include "engine/app/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "framework/events/EventsManager.h"

DESCRIBE(AirdropDrone) {
    using Self = AirdropDrone;
    type.Base<AirdropDroneBase>()
        .Field("speed", &Self::_speed)
        .Field("startRect", &Self::_startRect)
        .Field("targetRect", &Self::_targetRect)
        .Field("bounce", &Self::_bounce)
        .Field("bounceStrength", &Self::_bounceStrength)
        .Field("bounceCurve", &Self::_bounceCurve)
        .Field("audioFadeEnter", &Self::_audioFadeEnter)
        .Field("audioFadeExit", &Self::_audioFadeExit)
        .Field("droneObject", &Self::_droneObject)
        .Field("droneButton", &Self::_droneButton)
        .Field("audioSource", &Self::_audioSource);
}

void AirdropDrone::Start() {
    _droneButton->OnClick().Subscribe([] { EventsManager::SendEvent(DroneTapSuccessGameEvent()); }).AddTo(*this);
    _droneObject->Node().SetActive(false);
    // Set last, so a RestartDrone that comes before Start does nothing.
    _initialized = true;
}

void AirdropDrone::RestartDrone() {
    if (!_initialized) return;
    _progress = 0;
    _currentPosition = _startRect->Node().Position();
    _droneObject->Node().SetPosition(_currentPosition);
    _droneObject->Node().SetActive(true);
    if (!_audioSource) return;
    _isAudioFadeExit = false;
    // The old fade has to end before the volume and playback are set: a fade-out still running
    // would go on lowering the volume and stop the source when it finished.
    _audioTweener.Complete();
    _audioSource->SetVolume(0);
    _audioSource->Play();
    _audioTweener = Tweens::Value(*this, 0.0f, 1.0f, _audioFadeEnter, [source = _audioSource](float volume) {
                        if (source) source->SetVolume(volume);
                    }).SetEase(Ease::OutSine);
}

void AirdropDrone::StopDrone() {
    _droneObject->Node().SetActive(false);
    FadeOutAudio();
}

bool AirdropDrone::UpdateDrone() {
    if (!_droneObject->Node().ActiveSelf()) return false;
    // At a speed of 0.5 the flight takes 2 seconds. The value itself is not clamped, so it runs on
    // past 1.
    _progress += Time::DeltaTime() * _speed;
    // The ends may move with the layout, so they are read each frame.
    const Vector3 start = _startRect->Node().Position();
    const Vector3 target = _targetRect->Node().Position();
    _currentPosition = start + (target - start) * std::clamp(_progress, 0.0f, 1.0f);
    if (_bounce) _currentPosition.y += _bounceCurve.Evaluate(_progress) * _bounceStrength;
    _droneObject->Node().SetPosition(_currentPosition);
    // True on every frame beyond the right edge; the flag in FadeOutAudio lets only the first call
    // start a fade.
    if (_currentPosition.x > static_cast<float>(Screen::Width())) FadeOutAudio();
    // Compared in whole pixels: for a target at 1200.7, a drone at 1199.6 is still on its way and
    // one at 1200.1 has arrived. The flight has to go from left to right, since a drone that
    // starts right of its target counts as arrived at once.
    return static_cast<int>(_currentPosition.x) < static_cast<int>(target.x);
}

void AirdropDrone::FadeOutAudio() {
    if (!_audioSource || _isAudioFadeExit) return;
    _isAudioFadeExit = true;
    _audioTweener.Complete();
    const Ref<AudioSource> source = _audioSource;
    _audioTweener = Tweens::Value(*this, source->Volume(), 0.0f, _audioFadeExit,
                                  [source](float volume) {
                                      // The source may be gone before the fade ends, so each
                                      // callback checks it.
                                      if (source) source->SetVolume(volume);
                                  })
                        .SetEase(Ease::InSine)
                        .OnComplete([source] {
                            if (source) source->Stop();
                        });
}

Rect AirdropDrone::GetButtonBounds() const {
    // Corners 0 and 2 are opposite: (100, 50) and (180, 90) give a rectangle 80 wide and 40 high.
    const auto corners = RectTransform::Of(_droneButton->Node()).WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}
