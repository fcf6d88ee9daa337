#include "windows/rewards/LurvanAirdropDrone.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "world/audio/BrintAudioSystem.h"

DESCRIBE(LurvanAirdropHandPointer) {
    using Self = LurvanAirdropHandPointer;
    type.Base<Component>()
        .Field("animator", &Self::_animator)
        .Field("showHandAfterSkippedAirdrops", &Self::_showHandAfterSkippedAirdrops);
}

DESCRIBE(LurvanAirdropDrone) {
    using Self = LurvanAirdropDrone;
    type.Base<AirdropDroneBase>()
        .Field("moveInDuration", &Self::_moveInDuration)
        .Field("moveOutDuration", &Self::_moveOutDuration)
        .Field("waitDuration", &Self::_waitDuration)
        .Field("startRect", &Self::_startRect)
        .Field("targetRect", &Self::_targetRect)
        .Field("fadeOutType", &Self::_fadeOutType)
        .Field("fadeOutTime", &Self::_fadeOutTime)
        .Field("loopType", &Self::_loopType)
        .Field("loopEndTime", &Self::_loopEndTime)
        .Field("droneObject", &Self::_droneObject)
        .Field("droneButton", &Self::_droneButton)
        .Field("audioAsset", &Self::_audioAsset)
        .Field("handPointer", &Self::_handPointer);
}

void LurvanAirdropHandPointer::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    Hide();
    EventsManager::AddListener<DroneTapSuccessGameEvent>([this] { _skippedAirdrops = 0; }).AddTo(*this);
    _showHandSequence =
        Tweens::Sequence(*this).AppendCallback([this] { _animator->SetActive(true); }).AppendInterval(0.7f);
    if (_canvasGroup) _showHandSequence = _showHandSequence.Append(ObjectTweens::Fade(*_canvasGroup, 1, 0.5f));
    _showHandSequence.SetAutoKill(false).Pause();
}

void LurvanAirdropHandPointer::Show() {
    const auto sites = Systems::Find<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    const int rank = company ? company->PrestigeLevel() : 0;
    if (rank > MaxLevel) return;
    ++_skippedAirdrops;
    if (rank == 3 && _isFirstAirdrop) {
        _isFirstAirdrop = false;
        Restart();
    } else if (_skippedAirdrops > _showHandAfterSkippedAirdrops) {
        Restart();
    }
}

void LurvanAirdropHandPointer::Restart() {
    _skippedAirdrops = 0;
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    _showHandSequence.Restart();
}

void LurvanAirdropHandPointer::Hide() {
    _showHandSequence.Pause();
    if (_animator) _animator->SetActive(false);
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
}

bool LurvanAirdropHandPointer::IsPointing() const { return _animator && _animator->ActiveSelf(); }

void LurvanAirdropDrone::Start() {
    _droneButton->OnClick().Subscribe([] { EventsManager::SendEvent(DroneTapSuccessGameEvent()); }).AddTo(*this);
    _droneObject->Node().SetActive(false);
    RectTransform& drone = *_droneObject;
    _moveSequence = Tweens::Sequence(*this)
                        .Append(ObjectTweens::MoveAnchored(drone, _targetRect->AnchoredPosition(), _moveInDuration)
                                    .SetEase(Ease::OutExpo))
                        .AppendInterval(_waitDuration)
                        .Append(ObjectTweens::MoveAnchored(drone, _startRect->AnchoredPosition(), _moveOutDuration)
                                    .SetEase(Ease::InExpo))
                        .AppendCallback([this] { _moveSequenceFinished = true; });
    _moveSequence.SetAutoKill(false).Pause();
    _initialized = true;
}

void LurvanAirdropDrone::RestartDrone() {
    if (!_initialized) return;
    _moveSequence.Pause();
    _moveSequenceFinished = false;
    _droneObject->SetAnchoredPosition(_startRect->AnchoredPosition());
    _droneObject->Node().SetActive(true);
    if (_handPointer) _handPointer->Show();
    _moveSequence.Restart();

    const auto audio = Systems::Get<BrintAudioSystem>();
    if (_fadeOutType == FadeOutType::Full)
        audio->FadeOutMixerGroup(BrintAudioSystem::MusicParameter, {}, _fadeOutTime, 0);
    else if (_fadeOutType == FadeOutType::Half)
        audio->FadeOutMixerGroup(BrintAudioSystem::MusicParameter, {}, _fadeOutTime,
                                 BrintAudioSystem::SavedMusicVolume() / 2);
    _audioSource = audio->Play(_audioAsset, _loopType != LoopType::None);
    _loopEnd.Kill();
    if (_loopType == LoopType::FixedTime) _loopEnd = Tweens::DelayedCall(*this, _loopEndTime, [this] { EndLooping(); });
}

void LurvanAirdropDrone::StopDrone() {
    _moveSequence.Pause();
    _moveSequenceFinished = true;
    _droneObject->Node().SetActive(false);
    if (_handPointer) _handPointer->Hide();
    if (_fadeOutType != FadeOutType::None) Systems::Get<BrintAudioSystem>()->RestoreMusicVolume();
    if (_loopType == LoopType::UntilDroneDisappears) EndLooping();
}

// The hum finishes the pass that it is in.
void LurvanAirdropDrone::EndLooping() {
    if (_audioSource && _audioSource->IsPlaying()) _audioSource->SetLoop(false);
}

bool LurvanAirdropDrone::UpdateDrone() { return _droneObject->Node().ActiveSelf() && !_moveSequenceFinished; }

Rect LurvanAirdropDrone::GetButtonBounds() const { return _droneObject->ScreenRect(); }
