#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

class AudioClip;

// Plays one clip at a time through a mixer group; every setting may change while it does. Disabling it stops it.
// In a template: <AudioSource clip="airdrop_drone" group="SFX" loop="true"/>.
class AudioSource : public Component {
    REFLECTED(AudioSource);

    // These start from the beginning. Without a clip, or while disabled, nothing plays.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float seconds);
    void Stop();
    // True during the delay as well.
    bool IsPlaying() const { return _playing; }
    // Seconds into the clip.
    float PlayTime() const { return _time; }

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // Stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::string& Group() const { return _group; }
    void SetGroup(std::string group) { _group = std::move(group); }
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = std::fmax(volume, 0.0f); }
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = std::fmax(pitch, LowestPitch); }
    bool Loop() const { return _loop; }
    // Switched off, the clip ends with its current pass.
    void SetLoop(bool loop) { _loop = loop; }

    // At a blend of 1 the sound comes from its object, as the main camera hears it: at full volume up to the minimum
    // distance and fading to nothing at the maximum. At 0 its place does not matter.
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend) { _spatialBlend = Math::Clamp01(blend); }
    void SetMinDistance(float distance) { _minDistance = distance; }
    void SetMaxDistance(float distance) { _maxDistance = distance; }

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void LateUpdate() override;

private:
    static constexpr float LowestPitch = 0.01f;

    std::string ClipName() const;
    void SetClipName(const std::string& name);
    void Advance(float seconds);
    void UpdateVoice();

    std::shared_ptr<AudioClip> _clip;
    std::string _group;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _playOnAwake = false;
    float _spatialBlend = 0;
    float _minDistance = 0;
    float _maxDistance = 500;

    bool _playing = false;
    bool _begun = false;
    float _delay = 0;
    float _time = 0;
    std::optional<AudioDevice::Voice> _voice;
};
