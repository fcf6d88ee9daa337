/*
 * Plays one clip for a node, with or without a sound device. PlayDelayed only marks the source as
 * playing; LateUpdate counts down the delay, creates the voice, and from then on advances the time
 * and passes gain, pitch and direction to the voice each frame. Stop is the common way back to
 * rest, whether it is called or the clip runs out.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"

// Setting the clip by name goes through SetClip, so it also stops what is playing.
DESCRIBE(AudioSource) {
    type.Base<Component>()
        .Property("clip", &AudioSource::ClipName, &AudioSource::SetClipName)
        .Field("group", &AudioSource::_group)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
        .Field("loop", &AudioSource::_loop)
        .Field("playOnAwake", &AudioSource::_playOnAwake)
        .Property("spatialBlend", &AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend)
        .Field("minDistance", &AudioSource::_minDistance)
        .Field("maxDistance", &AudioSource::_maxDistance);
}

// Stopping first makes a second call start the sound afresh. Without a clip, or on an inactive
// source, nothing is left playing.
void AudioSource::PlayDelayed(float seconds) {
    Stop();
    _playing = _clip && IsActiveAndEnabled();
    _delay = seconds;
}

void AudioSource::Stop() {
    _playing = _begun = false;
    _time = 0;
    _voice.reset();
}

// Must stop first, since the voice and the time belong to the old clip.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

std::string AudioSource::ClipName() const { return _clip ? _clip->Name() : ""; }
void AudioSource::SetClipName(const std::string& name) { SetClip(name.empty() ? nullptr : AudioClip::Find(name)); }

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

// A sound begins here and not in Play(), so that whatever else is set in the same frame holds from its first sample.
void AudioSource::LateUpdate() {
    if (!_playing) return;
    if (_begun) {
        Advance(Time::UnscaledDeltaTime());
    } else if (_delay > 0) {
        // The sound begins in the first LateUpdate that finds the delay used up: 0.05 seconds at
        // 0.02 per frame takes three frames to count down, and the fourth begins it.
        _delay -= Time::UnscaledDeltaTime();
    } else {
        _begun = true;
        // A voice is made only at this moment, so a sound that began before the device was opened
        // stays silent to its end.
        if (AudioDevice& device = Engine::Get<AudioDevice>(); device.IsOpen()) _voice.emplace(device, *_clip);
    }
    // Advance may have just stopped the sound and dropped the voice.
    if (_voice) UpdateVoice();
}

void AudioSource::Advance(float seconds) {
    // At pitch 2 the clip passes twice as fast, so a silent game also finishes it in half the
    // time.
    _time += seconds * _pitch;
    if (_loop) _time = Math::Repeat(_time, _clip->Length());
    // The device keeps a clock of its own, and knows best when the last sample is out.
    if (_voice ? _voice->IsOver() : _time >= _clip->Length()) Stop();
}

void AudioSource::UpdateVoice() {
    float gain = _volume * Engine::Get<AudioMixer>().Gain(_group);
    Vector3 direction;
    if (const Camera* listener = _spatialBlend > 0 ? Camera::Main() : nullptr) {
        const Vector3 offset = listener->Node().InverseTransformPoint(Node().Position());
        // With a blend of 0.5 and distances from 1 to 11, a sound 6 away is halfway, so it loses a
        // quarter of its gain. The distance is measured in the camera's space.
        gain *= 1 - _spatialBlend * Math::InverseLerp(_minDistance, _maxDistance, glm::length(offset));
        direction = _spatialBlend * Math::Normalized(offset);
    }
    _voice->Update(gain, _pitch, _loop, direction);
}
