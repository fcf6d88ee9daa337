/*
 * Works out how loud each group is from two parts: a level set through SetFloat and an offset that
 * belongs to the current snapshot. Both are in decibels and are added before Gain turns them into
 * a factor. A transition stores only its ends and its start time; Offset computes the value
 * whenever it is asked, so nothing needs updating per frame.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Content.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"

namespace {

struct MixerLayout : Object {
    REFLECTED(MixerLayout);

    std::string name;
    std::vector<std::string> groups;
    std::map<std::string, std::map<std::string, float>> snapshots;
};

DESCRIBE(MixerLayout) {
    type.Base<Object>()
        .Field("name", &MixerLayout::name)
        .Field("groups", &MixerLayout::groups)
        .Field("snapshots", &MixerLayout::snapshots);
}

// "Music_Volume" gives "Music".
std::string_view GroupOf(std::string_view parameter) {
    constexpr std::string_view Ending = "_Volume";
    return parameter.ends_with(Ending) ? parameter.substr(0, parameter.size() - Ending.size()) : "";
}

}  // namespace

// A volume of 0.5 is about -6 dB, and back again. The test for 0 keeps the logarithm from giving
// minus infinity.
float AudioMixer::ToDecibels(float volume) { return volume > 0 ? 20 * std::log10(volume) : SilentDecibels; }
float AudioMixer::ToVolume(float decibels) { return decibels > SilentDecibels ? std::pow(10.0f, decibels / 20) : 0; }

AudioMixer::AudioMixer() {
    const auto layout = Content::Load<MixerLayout>("audio/mixer");
    _name = layout->name;
    _snapshots = layout->snapshots;
    for (const std::string& group : layout->groups) _groups[group] = {};
}

// A level of -6 dB with an offset of -14 dB makes -20 dB, a gain of 0.1.
float AudioMixer::Gain(std::string_view name) const {
    const auto group = _groups.find(name);
    return group == _groups.end() ? 1 : ToVolume(group->second.decibels + Offset(group->second));
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const auto group = _groups.find(GroupOf(parameter));
    return group == _groups.end() ? std::nullopt : std::optional(group->second.decibels);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const auto group = _groups.find(GroupOf(parameter));
    if (group == _groups.end()) return false;
    // fmax also turns a NaN into silence, as it prefers the operand that is a number.
    group->second.decibels = std::fmax(decibels, SilentDecibels);
    return true;
}

bool AudioMixer::TransitionTo(const std::string& name, float seconds) {
    const auto snapshot = _snapshots.find(name);
    if (snapshot == _snapshots.end()) return false;
    // The old offsets must be read before the start time changes, so that a transition cut short
    // goes on from where it had got to. A group that the snapshot does not list moves to 0.
    for (auto& [groupName, group] : _groups) {
        group.offsetFrom = Offset(group);
        group.offsetTo = snapshot->second[groupName];
    }
    _transitionStart = Time::UnscaledTime();
    _transitionSeconds = seconds;
    return true;
}

// From 0 to -20 dB over 2 seconds, the offset is -5 dB after half a second. A transition of 0
// seconds takes the first branch and so never divides by 0.
float AudioMixer::Offset(const Group& group) const {
    const auto elapsed = static_cast<float>(Time::UnscaledTime() - _transitionStart);
    return elapsed >= _transitionSeconds ? group.offsetTo
                                         : Math::Lerp(group.offsetFrom, group.offsetTo, elapsed / _transitionSeconds);
}
