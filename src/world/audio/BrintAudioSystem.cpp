/*
 * Adds the player's volume settings, the theme music and the game's events to the pool of
 * AudioSystem. The mixer holds the volumes in force and SaveSystem the ones the player chose, so
 * ads and the wheel of fortune can silence groups and later return to the saved values. Volume
 * changes go through SetVolume at once or through Fade over several frames, with one running fade
 * per mixer parameter in _fades. Playing and restarting music consult the mixer, so a volume has
 * to be set before the sound that depends on it is started.
 */
#include "world/audio/BrintAudioSystem.h"

#include "ads/VideoAdFactory.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/pointer/EventSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "save/SaveSystem.h"
#include "ui/widgets/ButtonSound.h"
#include "world/audio/AudioAssetContainer.h"

namespace {

constexpr float DefaultVolume = 0.5f;
constexpr float QuietestFadeVolume = 0.0001f;
constexpr float WheelFadeSeconds = 0.5f;

}  // namespace

DESCRIBE(BrintAudioSystem) { type.Base<AudioSystem>(); }

void BrintAudioSystem::PostAwakeSystem() {
    _disposables += VideoAdFactory::WhileAdPlays([this](bool playing) { playing ? OnVideoStarted() : OnVideoEnded(); });
    _disposables += EventsManager::AddListener<WheelOfFortuneSystem::WheelOpenClose>(
        [this](const WheelOfFortuneSystem::WheelOpenClose& event) { OnWheelOpenClose(event.open); });
    // Needed before the volumes are restored, because SetMusicVolume starts this asset when it
    // finds it silent.
    _musicAsset = AudioAssetContainer::GetAssetByName("Music_Theme");
    RestoreVolumes();
    // A change of the audio device applies the volumes again.
    _disposables += Engine::Get<AudioDevice>().ConfigurationChanged().Subscribe([this] { RestoreVolumes(); });
    _disposables +=
        Engine::Get<EventSystem>().OnControlTapped().Subscribe([this](const Selectable& control, bool taken) {
            // An empty name means that the tap makes no sound; passed on, it would log a warning.
            if (const std::string_view sound = ButtonSound::SoundOf(control, taken); !sound.empty()) Play(sound);
        });
}

// The subscriptions call back into this object, so they must not outlive its time as a system.
void BrintAudioSystem::RemoveSystem() { _disposables.Clear(); }

Ref<AudioSource> BrintAudioSystem::Play(std::string_view name, bool loop, const Ref<SceneObject>& target, bool follow,
                                        float pitch) {
    return AudioSystem::Play(name, loop, target, follow, pitch);
}

Ref<AudioSource> BrintAudioSystem::Play(const Ref<AudioAsset>& asset, bool loop, const Ref<SceneObject>& target,
                                        bool follow, float pitch) {
    // Music is measured by the music volume and all other groups by the effects volume. At 0 the
    // sound is dropped before it can take a source from the pool.
    const bool isMusic = asset && asset->MixerGroup() == "MUS";
    if ((isMusic ? GetMusicVolumeNormalized() : GetSFXVolumeNormalized()) <= 0) return {};
    return AudioSystem::Play(asset, loop, target, follow, pitch);
}

// If the mixer lacks the parameter, music counts as fully audible and effects as muted.
float BrintAudioSystem::GetMusicVolumeNormalized() const { return ReadVolume(MusicParameter, 1); }
float BrintAudioSystem::GetSFXVolumeNormalized() const { return ReadVolume(SfxParameter, 0); }

float BrintAudioSystem::ReadVolume(const char* parameter, float fallback) const {
    // This is the volume in force, so during a fade it gives a value in between, not the saved
    // one.
    if (const auto decibels = MasterMixer().GetFloat(parameter)) return AudioMixer::ToVolume(*decibels);
    BridgeLog::LogError("Missing mixer " + MasterMixer().Name() + " parameter " + parameter);
    return fallback;
}

float BrintAudioSystem::SavedMusicVolume() {
    return Systems::Get<SaveSystem>()->GetFloat(PrefsKeysEnum::MusicVolumeNormalized, DefaultVolume);
}

float BrintAudioSystem::SavedSFXVolume() {
    return Systems::Get<SaveSystem>()->GetFloat(PrefsKeysEnum::SfxVolumeNormalized, DefaultVolume);
}

void BrintAudioSystem::SetMusicVolume(float volume, bool save, bool stopOnMute) {
    if (save)
        Systems::Get<SaveSystem>()->SaveFloat(PrefsKeysEnum::MusicVolumeNormalized, PrefsTypeEnum::Setting, volume);
    // Set before the lines below, since RestartMusic reads the volume back from the mixer and
    // gives up at 0.
    SetVolume(MusicParameter, volume);
    // The theme is started only if it is not playing, so moving from 0.4 to 0.6 does not throw it
    // back to its beginning.
    if (volume > 0 && !GetPlayingInstance(_musicAsset)) RestartMusic();
    if (volume <= 0 && stopOnMute) StopSound(_musicAsset);
    SendSettingsChanged();
}

void BrintAudioSystem::SetSFXVolume(float volume, bool save) {
    if (save) Systems::Get<SaveSystem>()->SaveFloat(PrefsKeysEnum::SfxVolumeNormalized, PrefsTypeEnum::Setting, volume);
    // Interface sounds have their own mixer parameter but share the volume and the saved setting
    // of the effects.
    SetVolume(UiParameter, volume);
    SetVolume(SfxParameter, volume);
    SendSettingsChanged();
}

void BrintAudioSystem::SetVolume(const std::string& parameter, float volume) {
    // A fade still under way would overwrite the new value on its next frame.
    _fades[parameter].Dispose();
    MasterMixer().SetFloat(parameter, AudioMixer::ToDecibels(volume));
}

void BrintAudioSystem::RestoreVolumes() {
    RestoreSavedSFXVolume();
    RestoreMusicVolume();
}

void BrintAudioSystem::SendSettingsChanged() const {
    EventsManager::SendEvent(SoundSettingsChangedGameEvent{.SfxVolumeNormalized = GetSFXVolumeNormalized(),
                                                           .MusicVolumeNormalized = GetMusicVolumeNormalized()});
}

void BrintAudioSystem::RestartMusic() {
    if (!_musicAsset || GetMusicVolumeNormalized() <= 0) return;
    // Stopped first, because an asset with the DontPlay policy gets no source while it is still
    // playing.
    StopSound(_musicAsset);
    Play(_musicAsset, true);
}

// By asset, because a source that was remembered may be playing something else by now.
void BrintAudioSystem::StopSound(const Ref<AudioAsset>& asset) {
    if (const auto source = GetPlayingInstance(asset)) source->Stop();
}

void BrintAudioSystem::FadeOutMixerGroup(const std::string& parameter, std::function<void()> postFadeAction,
                                         float duration, float targetVolume) {
    // One slot per parameter: a new fade takes the place of the previous one, while other
    // parameters fade independently.
    _fades[parameter] = Fade(parameter, std::move(postFadeAction), duration, targetVolume).AsSubscription();
}

void BrintAudioSystem::FadeInMixerGroup(const std::string& parameter, std::function<void()> postFadeAction,
                                        float duration, float targetVolume) {
    // A fade starts from the current volume, so the target alone decides whether it rises or
    // falls.
    FadeOutMixerGroup(parameter, std::move(postFadeAction), duration, targetVolume);
}

// The name is taken by value because the fade runs on after its caller has returned.
Task<> BrintAudioSystem::Fade(std::string parameter, std::function<void()> postFadeAction, float duration,
                              float targetVolume) {
    AudioMixer& mixer = MasterMixer();
    const float from = AudioMixer::ToVolume(mixer.GetFloat(parameter).value_or(0));
    const float to = targetVolume <= QuietestFadeVolume ? 0 : std::min(targetVolume, 1.0f);
    // Steps in volume and converts to decibels afterwards. From 1 to 0 in 0.5 seconds, frames of
    // 0.1 give 0.8, 0.6, 0.4 and 0.2.
    for (float elapsed = Time::DeltaTime(); elapsed < duration; elapsed += Time::DeltaTime()) {
        mixer.SetFloat(parameter, AudioMixer::ToDecibels(Math::Lerp(from, to, elapsed / duration)));
        co_await NextFrame();
    }
    // Sets the exact target, which the loop stops short of; a duration of 0 comes straight here.
    mixer.SetFloat(parameter, AudioMixer::ToDecibels(to));
    if (postFadeAction) postFadeAction();
}

void BrintAudioSystem::OnVideoStarted() {
    SetSFXVolume(0);
    // The saved setting is left alone and the theme runs on unheard, so it need not start over
    // after the ad.
    SetMusicVolume(0, false, false);
}

void BrintAudioSystem::OnVideoEnded() {
    // With the wheel open, music and effects stay faded out until it closes; only the interface
    // sounds return.
    if (_wheelOpen)
        SetVolume(UiParameter, SavedSFXVolume());
    else
        RestoreVolumes();
}

void BrintAudioSystem::OnWheelOpenClose(bool open) {
    _wheelOpen = open;
    const Ref<AudioAsset> wheelMusic = AudioAssetContainer::GetAssetByName("luckywheel_music");
    if (open) {
        // First, while the volumes still tell whether the player wants sound.
        if (wheelMusic) Play(wheelMusic, true);
        // The theme is stopped when the fade has ended, not before, so it is not cut off.
        FadeOutMixerGroup(MusicParameter, [this] { StopSound(_musicAsset); }, WheelFadeSeconds);
        FadeOutMixerGroup(SfxParameter, {}, WheelFadeSeconds);
        // Fade starts from what the mixer holds, so this makes the wheel's music rise from
        // silence.
        SetVolume(WheelMusicParameter, 0);
        FadeInMixerGroup(WheelMusicParameter, {}, WheelFadeSeconds, SavedMusicVolume());
    } else {
        FadeOutMixerGroup(WheelMusicParameter, [this, wheelMusic] { StopSound(wheelMusic); }, WheelFadeSeconds);
        FadeInMixerGroup(MusicParameter, {}, WheelFadeSeconds, SavedMusicVolume());
        FadeInMixerGroup(SfxParameter, {}, WheelFadeSeconds, SavedSFXVolume());
        // The theme may have been stopped after the opening fade, and raising its volume alone
        // would not bring it back.
        RestartMusic();
    }
}

// Pausing and resuming both lead here, and RestartMusic does nothing while the music is muted.
void BrintAudioSystem::OnApplicationPause(bool) { RestartMusic(); }
