/*
 * Plays sounds through a fixed pool of sources that AwakeSystem creates. The Play overloads end in
 * PlayAt, which asks GetAudioSourceFor for a source, sets it up anew and records the asset beside
 * it in the pool. That record is what later decides whether a sound is already playing and which
 * one may be displaced. UpdateSystem moves the sources that follow a target.
 */
#include "world/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "world/audio/AudioAssetContainer.h"

namespace {

constexpr std::string_view NotFound = "Audio file not found, check your Resources folder";

}  // namespace

DESCRIBE(AudioSystem) { type.Base<UpdatedSystem>(); }

void AudioSystem::AwakeSystem() {
    LoadSoundAssets();
    while (m_audioSources.size() < MAX_SOUNDS) {
        const auto source = SceneObject::Create(DEFAULT_AUDIOSOURCE_NAME, &Node())->AddComponent<AudioSource>();
        source->SetMinDistance(AUDIOSOURCE_MIN_DISTANCE);
        m_audioSources.push_back({source});
    }
}

void AudioSystem::LoadSoundAssets() {
    for (const Ref<AudioAsset>& asset : AudioAssetContainer::GetAllAssets()) m_allAudioAssets[asset->Name()] = asset;
}

void AudioSystem::UpdateSystem() {
    // Pairs that have ended or lost a side go first, so the loop below can use both without
    // checking.
    std::erase_if(AudioSourcesAndTargets,
                  [](const AudioAndTarget& pair) { return !pair.audio || !pair.audio->IsPlaying() || !pair.target; });
    for (const auto& [audio, target] : AudioSourcesAndTargets) audio->Node().SetPosition(target->Position());
}

AudioMixer& AudioSystem::MasterMixer() const { return AudioAssetContainer::Mixer(); }

// The pool remembers a sound after it has ended, so a matching asset counts only while its source
// is playing.
Ref<AudioSource> AudioSystem::GetPlayingInstance(const Ref<AudioAsset>& asset) const {
    for (const PooledSource& pooled : m_audioSources)
        if (pooled.asset == asset && pooled.source && pooled.source->IsPlaying()) return pooled.source;
    return {};
}

Ref<AudioSource> AudioSystem::Play(std::string_view name, bool loop, const Ref<SceneObject>& target, bool follow,
                                   float pitch) {
    const auto asset = m_allAudioAssets.find(name);
    if (asset != m_allAudioAssets.end()) return Play(asset->second, loop, target, follow, pitch);
    EngineLog::Warning(fmt::format("{} - {}", name, NotFound));
    // A view whose template names no sound is silent on purpose.
    if (!name.empty()) AudioClip::ReportMissing(std::string(name));
    return {};
}

Ref<AudioSource> AudioSystem::Play(const Ref<AudioAsset>& asset, bool loop, const Ref<SceneObject>& target, bool follow,
                                   float pitch) {
    const Ref<AudioSource> source = PlayAt(asset, target ? target->Position() : Vector3(), loop, pitch);
    // Following needs a source that was granted and a target; otherwise the sound stays where it
    // started.
    if (follow && source && target) AudioSourcesAndTargets.push_back({source, target});
    return source;
}

Ref<AudioSource> AudioSystem::Play(const Ref<AudioAsset>& asset, Vector3 position, bool loop) {
    return PlayAt(asset, position, loop, 0);
}

Ref<AudioSource> AudioSystem::PlayAt(const Ref<AudioAsset>& asset, Vector3 position, bool loop, float pitch) {
    if (!asset) {
        EngineLog::Warning(NotFound);
        return {};
    }
    const Ref<AudioSource> source = GetAudioSourceFor(asset);
    if (!source) return {};

    // A fade of the source's last sound must not go on to silence this one.
    Tweens::Kill(*source);
    source->Node().SetName(asset->Name());
    source->Node().SetPosition(position);
    source->SetClip(asset->GetClip());
    source->SetLoop(loop);
    source->SetGroup(asset->MixerGroup());
    source->SetVolume(asset->Volumen());
    source->SetPitch(pitch != 0 ? pitch : asset->Pitch());
    source->SetSpatialBlend(asset->is3D() ? 1 : 0);
    source->SetMaxDistance(asset->MaxDistanceWhen3D());
    source->PlayDelayed(asset->DelayTime());

    // The search cannot fail, since GetAudioSourceFor returns sources from this pool or nothing.
    std::ranges::find(m_audioSources, source, &PooledSource::source)->asset = asset;
    // Marked after a source was granted: if it came before that request, an AlwaysPlay sound would
    // find itself played too recently.
    asset->MarkPlayed();
    return source;
}

Ref<AudioSource> AudioSystem::GetAudioSourceFor(const Ref<AudioAsset>& asset) const {
    using enum AudioAsset::MultipleInstancesPolicy;
    const Ref<AudioSource> playing = GetPlayingInstance(asset);
    switch (asset->PlayPolicy()) {
        // The source that is playing the sound is taken again, so the sound starts over instead of
        // overlapping itself.
        case OverrideExisting: return playing ? playing : FindFreeAudioSource(*asset);
        case DontPlay: return playing ? nullptr : FindFreeAudioSource(*asset);
        // Overlap is allowed here, but not within the asset's no-repeat time, which the other
        // policies do not look at.
        case AlwaysPlay: return asset->PlayedTooRecently() ? nullptr : FindFreeAudioSource(*asset);
    }
    return {};
}

// Takes the first idle source, or else the one with the lowest priority in the same mixer group,
// provided it is below the new sound's. With priority 5 against 3, 1 and 5 in that group, the
// source playing 1 is taken; against three sounds of 5, none is.
Ref<AudioSource> AudioSystem::FindFreeAudioSource(const AudioAsset& asset) const {
    Ref<AudioSource> weakest;
    int weakestPriority = asset.Priority();
    for (const auto& [source, playing] : m_audioSources) {
        if (!source) continue;
        if (!source->IsPlaying()) return source;
        if (playing && playing->MixerGroup() == asset.MixerGroup() && playing->Priority() < weakestPriority) {
            weakest = source;
            weakestPriority = playing->Priority();
        }
    }
    if (!weakest)
        EngineLog::Warning("All AudioSources are occupied with higher priority sounds. " + asset.Name() +
                           " won't be played!");
    return weakest;
}

Task<> AudioSystem::PlayRandomLoop(Ref<AudioAsset> asset, float waitTime) {
    // Drawn once, so a loop keeps its own steady interval: a waitTime of 8 gives between 6.4 and
    // 9.6 seconds.
    const float wait = Random::Range(0.8f * waitTime, 1.2f * waitTime);
    while (waitTime >= 0 && asset) {
        Play(asset);
        co_await Delay(wait);
    }
}

void AudioSystem::FadeOutSource(const Ref<AudioSource>& source, float fadeTime) {
    // A sound that does not loop is left to end by itself.
    if (!source || !source->Loop()) return;
    // An earlier fade would otherwise go on setting the volume against the new one.
    Tweens::Kill(*source);
    // Tied to the source, so that PlayAt can kill the fade when the source gets another sound.
    // Stopping at the end gives the source back to the pool.
    Tweens::Value(*source, source->Volume(), 0, fadeTime, [source](float volume) { source->SetVolume(volume); })
        .SetEase(Ease::Linear)
        .OnComplete([source] { source->Stop(); });
}

void AudioSystem::ChangeSnapShot(const std::string& snapshot, float duration) {
    MasterMixer().TransitionTo(snapshot, Math::Clamp(duration, 0.0f, 15.0f));
}
