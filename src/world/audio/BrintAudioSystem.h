#pragma once

#include <functional>

#include "framework/events/GameEvent.h"
#include "world/audio/AudioSystem.h"

// The game's sound: the music, the player's two volumes, and the click of every control.
//
//     Systems::Get<BrintAudioSystem>()->Play("levelUp");
//
// Only the player's own choices are saved. Ads, the wheel and loading change the mixer alone, and restore it
// afterwards.
class BrintAudioSystem : public AudioSystem {
    REFLECTED(BrintAudioSystem);

    struct SoundSettingsChangedGameEvent : GameEvent {
        float SfxVolumeNormalized = 0;
        float MusicVolumeNormalized = 0;
    };

    // The mixer's parameters.
    static constexpr const char* MusicParameter = "MUS_Volume";
    static constexpr const char* SfxParameter = "SFX_Volume";
    static constexpr const char* UiParameter = "UI_Volume";
    static constexpr const char* WheelMusicParameter = "MUS_LuckyWheel_Volume";

    void PostAwakeSystem() override;
    void RemoveSystem() override;

    // Empty when the sound does not play. A pitch of 0 stands for the sound's own.
    Ref<AudioSource> Play(std::string_view name, bool loop = false, const Ref<SceneObject>& target = {},
                          bool follow = false, float pitch = 0);
    // This form does not play while its kind of sound is muted.
    Ref<AudioSource> Play(const Ref<AudioAsset>& asset, bool loop = false, const Ref<SceneObject>& target = {},
                          bool follow = false, float pitch = 0);

    // Volumes run from 0 to 1. The getters read what the mixer is set to now.
    float GetMusicVolumeNormalized() const;
    float GetSFXVolumeNormalized() const;
    bool IsSoundOn() const { return GetSFXVolumeNormalized() > 0; }
    void SetMusicVolume(float volume, bool save = false, bool stopOnMute = true);
    void SetSFXVolume(float volume, bool save = false);
    static float SavedMusicVolume();
    static float SavedSFXVolume();
    void RestoreMusicVolume() { SetMusicVolume(SavedMusicVolume()); }
    void RestoreSavedSFXVolume() { SetSFXVolume(SavedSFXVolume()); }

    // Linear in volume. The next fade or setting of that parameter ends this one, and its action with it.
    void FadeOutMixerGroup(const std::string& parameter, std::function<void()> postFadeAction = {}, float duration = 1,
                           float targetVolume = 0);
    void FadeInMixerGroup(const std::string& parameter, std::function<void()> postFadeAction = {}, float duration = 1,
                          float targetVolume = 1);

    // A video ad silences the game, however it ends; the wheel of fortune has music of its own.
    void OnVideoStarted();
    void OnVideoEnded();
    void OnWheelOpenClose(bool open);

protected:
    void OnApplicationPause(bool paused) override;

private:
    Task<> Fade(std::string parameter, std::function<void()> postFadeAction, float duration, float targetVolume);
    float ReadVolume(const char* parameter, float fallback) const;
    void SetVolume(const std::string& parameter, float volume);
    void RestoreVolumes();
    void SendSettingsChanged() const;
    void RestartMusic();
    void StopSound(const Ref<AudioAsset>& asset);

    Ref<AudioAsset> _musicAsset;
    bool _wheelOpen = false;
    std::map<std::string, Subscription> _fades;
    DisposableGroup _disposables;
};
