#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

// The groups that sounds play through, each at a level in decibels: Engine::Get<AudioMixer>(). They are listed in
// audio/mixer.json. A group's level is exposed as the parameter "<group>_Volume".
class AudioMixer {
public:
    static constexpr float SilentDecibels = -80;

    // Between decibels and a linear volume; 0 is SilentDecibels.
    static float ToDecibels(float volume);
    static float ToVolume(float decibels);

    AudioMixer();

    const std::string& Name() const { return _name; }
    bool HasGroup(std::string_view group) const { return _groups.contains(group); }
    // The linear gain of a group, with the snapshot's share. A sound without a group plays as it is.
    float Gain(std::string_view group) const;

    // Empty and false for a parameter that does not exist.
    std::optional<float> GetFloat(std::string_view parameter) const;
    bool SetFloat(std::string_view parameter, float decibels);

    // A snapshot is a named set of offsets on top of the levels, so it never undoes the player's volumes.
    // False if there is none of that name.
    bool TransitionTo(const std::string& snapshot, float seconds);

private:
    struct Group {
        float decibels = 0;
        float offsetFrom = 0;
        float offsetTo = 0;
    };

    float Offset(const Group& group) const;

    std::string _name;
    std::map<std::string, Group, std::less<>> _groups;
    std::map<std::string, std::map<std::string, float>> _snapshots;
    double _transitionStart = 0;
    float _transitionSeconds = 0;
};
