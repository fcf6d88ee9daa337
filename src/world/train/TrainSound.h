#pragma once

#include <string_view>

#include "engine/core/Object.h"

class AudioSource;
class SceneObject;

// The sounds of a train, heard from its locomotive.
class TrainSound {
public:
    // In place of the loop before.
    void StartLoop(std::string_view name, const Ref<SceneObject>& locomotive);
    void StopLoop();
    // A name that is unknown is ignored.
    static void PlayOnce(std::string_view name, const Ref<SceneObject>& locomotive);

private:
    Ref<AudioSource> _soundSource;
};
