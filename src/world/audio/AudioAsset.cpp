/*
 * Reads the settings of one sound from data and draws the random values for a single play of it.
 * Volume, pitch and delay are computed afresh from unchanged settings, while GetClip and
 * MarkPlayed leave state behind that later calls of GetClip and PlayedTooRecently depend on.
 */
#include "world/audio/AudioAsset.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(AudioAsset) {
    type.Base<Object>()
        .Field("group", &AudioAsset::m_MixerGroup)
        .Field("is3D", &AudioAsset::m_3D)
        .Field("maxDistance", &AudioAsset::maxDistanceWhen3D)
        .Field("volume", &AudioAsset::m_defaultVolume)
        .Field("volumeVariation", &AudioAsset::m_volumeVariation)
        .Field("pitch", &AudioAsset::m_defaultPitch)
        .Field("pitchVariation", &AudioAsset::m_pitchVariation)
        .Field("priority", &AudioAsset::m_priority)
        .Field("skipProbability", &AudioAsset::m_skipProbability)
        .Field("policy", &AudioAsset::m_multipleInstancesPlay)
        .Field("delayRandomized", &AudioAsset::m_delayTimeRandomized)
        .Field("delay", &AudioAsset::m_delayTime)
        .Field("noRepeat", &AudioAsset::m_noRepeatDuration)
        .Field("clips", &AudioAsset::m_clipList);
}

// The clip list copies m_name, not the moved-from parameter, which relies on m_name being declared
// first.
AudioAsset::AudioAsset(std::string name) : m_name(std::move(name)), m_clipList{m_name} {}

bool AudioAsset::HasClips() const {
    // The check for an empty list is needed because all_of is true for one.
    return !m_clipList.empty() &&
           std::ranges::all_of(m_clipList, [](const auto& clip) { return !!AudioClip::Find(clip); });
}

float AudioAsset::Volumen() const {
    const float volume = Math::Clamp(m_defaultVolume, 0.0f, 2.0f);
    const float variation = Math::Clamp01(m_volumeVariation);
    return variation > 0 ? volume + Random::Range(-variation, variation) : volume;
}

float AudioAsset::Pitch() const {
    if (m_pitchVariation <= 0) return m_defaultPitch;
    // At the widest variation, 12, this spans an octave either way.
    const float upwards = std::min(m_pitchVariation, 12.0f) * 0.083f;
    // Downwards takes half the span, as half the pitch is already an octave: 1 with a variation of
    // 12 gives about 0.5 to 2.
    return Math::Clamp(m_defaultPitch + Random::Range(-upwards / 2, upwards), 0.1f, 3.0f);
}

float AudioAsset::DelayTime() const { return m_delayTime * (m_delayTimeRandomized ? Random::Range(0.1f, 1.0f) : 1); }

std::shared_ptr<AudioClip> AudioAsset::GetClip() {
    if (m_clipList.empty() || (m_skipProbability > 0 && Random::NextDouble() < m_skipProbability)) return nullptr;
    int index = 0;
    // A single clip must not enter the loop, which would never end once index 0 had been played.
    if (m_clipList.size() > 1) {
        do index = Random::Range(0, static_cast<int>(m_clipList.size()));
        while (index == m_lastPlayedID);
    }
    m_lastPlayedID = index;
    return AudioClip::Find(m_clipList[index]);
}

void AudioAsset::MarkPlayed() { m_lastPlayedTime = Time::GameTime(); }

bool AudioAsset::PlayedTooRecently() const {
    // Zero means not played yet. Played at 10.0 with a duration of 0.1, it is too recent up to
    // 10.1.
    return m_lastPlayedTime != 0 && m_lastPlayedTime + m_noRepeatDuration >= Time::GameTime();
}
