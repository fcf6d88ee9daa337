#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/reflection/Enum.h"

class AudioClip;

// How one sound of the game is played: which clips, how loud, how varied, and how it competes for a voice.
// It is the "play" entry of the sound's recipe in content/sounds/.
class AudioAsset : public Object {
    REFLECTED(AudioAsset);

    // What happens when the sound is asked for while it plays.
    enum class MultipleInstancesPolicy { OverrideExisting, DontPlay, AlwaysPlay };

    // Unless its entry lists others, it has one clip, of its own name.
    explicit AudioAsset(std::string name = {});

    const std::string& Name() const { return m_name; }
    const std::string& MixerGroup() const { return m_MixerGroup; }
    bool is3D() const { return m_3D; }
    float MaxDistanceWhen3D() const { return std::max(maxDistanceWhen3D, 0.0f); }
    int Priority() const { return m_priority; }
    float SkipProbability() const { return m_skipProbability; }
    MultipleInstancesPolicy PlayPolicy() const { return m_multipleInstancesPlay; }
    float NoRepeatDuration() const { return m_noRepeatDuration; }
    // Whether it lists clips and all of them exist.
    bool HasClips() const;

    // Drawn anew for each play.
    float Volumen() const;
    float Pitch() const;
    float DelayTime() const;
    // Never the same variation twice in a row; null when this play is skipped.
    std::shared_ptr<AudioClip> GetClip();

    void MarkPlayed();
    bool PlayedTooRecently() const;

private:
    std::string m_name;
    std::string m_MixerGroup = "SFX";
    bool m_3D = false;
    float maxDistanceWhen3D = 10000;
    float m_defaultVolume = 1;
    float m_volumeVariation = 0;
    float m_defaultPitch = 1;
    float m_pitchVariation = 0;
    int m_priority = 0;
    float m_skipProbability = 0;
    MultipleInstancesPolicy m_multipleInstancesPlay = MultipleInstancesPolicy::DontPlay;
    bool m_delayTimeRandomized = false;
    float m_delayTime = 0;
    float m_noRepeatDuration = 0.1f;
    std::vector<std::string> m_clipList;

    int m_lastPlayedID = -1;
    double m_lastPlayedTime = 0;
};
DESCRIBE_ENUM(AudioAsset::MultipleInstancesPolicy, OverrideExisting, DontPlay, AlwaysPlay);
