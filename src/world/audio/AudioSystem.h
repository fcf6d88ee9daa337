#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"
#include "world/audio/AudioAsset.h"

class AudioMixer;

// A fixed pool of sources, and the rules for which sound gets one. The game's own is BrintAudioSystem.
// A source that a Play returns belongs to that sound only while it plays; after that the next sound may take it.
class AudioSystem : public UpdatedSystem {
    REFLECTED(AudioSystem);

    static constexpr const char* DEFAULT_AUDIOSOURCE_NAME = "AudioSource";
    static constexpr int MAX_SOUNDS = 20;
    static constexpr float SNAP_SHOT_TRANSITION_DURATION = 0.5f;
    static constexpr float AUDIOSOURCE_MIN_DISTANCE = 0;

    void AwakeSystem() override;
    void UpdateSystem() override;

    bool CheckIfAudioAssetExists(std::string_view name) const { return m_allAudioAssets.contains(name); }
    // The source that plays the asset now, if any.
    Ref<AudioSource> GetPlayingInstance(const Ref<AudioAsset>& asset) const;
    // Only for a looping source.
    void FadeOutSource(const Ref<AudioSource>& source, float fadeTime = 10);
    AudioMixer& MasterMixer() const;

protected:
    virtual void LoadSoundAssets();

    // These are empty when the sound does not play. A pitch of 0 stands for the asset's own.
    Ref<AudioSource> Play(std::string_view name, bool loop = false, const Ref<SceneObject>& target = {},
                          bool follow = false, float pitch = 0);
    Ref<AudioSource> Play(const Ref<AudioAsset>& asset, bool loop = false, const Ref<SceneObject>& target = {},
                          bool follow = false, float pitch = 0);
    Ref<AudioSource> Play(const Ref<AudioAsset>& asset, Vector3 position, bool loop = false);

    // Plays the asset about every `waitTime` seconds, until the task is stopped.
    Task<> PlayRandomLoop(Ref<AudioAsset> asset, float waitTime = 8);
    void ChangeSnapShot(const std::string& snapshot, float duration = SNAP_SHOT_TRANSITION_DURATION);

private:
    struct PooledSource {
        Ref<AudioSource> source;
        // What it plays, or played last.
        Ref<AudioAsset> asset;
    };
    struct AudioAndTarget {
        Ref<AudioSource> audio;
        Ref<SceneObject> target;
    };

    Ref<AudioSource> PlayAt(const Ref<AudioAsset>& asset, Vector3 position, bool loop, float pitch);
    Ref<AudioSource> GetAudioSourceFor(const Ref<AudioAsset>& asset) const;
    Ref<AudioSource> FindFreeAudioSource(const AudioAsset& asset) const;

    std::map<std::string, Ref<AudioAsset>, std::less<>> m_allAudioAssets;
    std::vector<PooledSource> m_audioSources;
    std::vector<AudioAndTarget> AudioSourcesAndTargets;
};
