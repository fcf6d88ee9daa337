/*
 * Plays a train's sounds through BrintAudioSystem and holds on to the looping source, so that it
 * can be stopped later.
 */
#include "world/train/TrainSound.h"

#include "engine/audio/AudioSource.h"
#include "framework/systems/Systems.h"
#include "world/audio/BrintAudioSystem.h"

void TrainSound::StartLoop(std::string_view name, const Ref<SceneObject>& locomotive) {
    StopLoop();
    // An empty name means no loop, though the former one has still been stopped.
    if (!name.empty()) _soundSource = Systems::Get<BrintAudioSystem>()->Play(name, true, locomotive, true);
}

void TrainSound::StopLoop() {
    // The member is emptied as the source is taken, so a second call does nothing.
    if (const Ref<AudioSource> source = std::exchange(_soundSource, {})) source->Stop();
}

void TrainSound::PlayOnce(std::string_view name, const Ref<SceneObject>& locomotive) {
    const auto audio = Systems::Get<BrintAudioSystem>();
    if (audio->CheckIfAudioAssetExists(name)) audio->Play(name, false, locomotive);
}
