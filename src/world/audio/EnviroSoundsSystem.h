#pragma once

#include <string>
#include <vector>

#include "framework/systems/GameSystem.h"

class AudioSource;

// Plays the ambience of the selected site, and cross-fades when the player goes to another.
class EnviroSoundsSystem : public GameSystem {
    REFLECTED(EnviroSoundsSystem);

    void AwakeSystem() override;
    void RemoveSystem() override;

private:
    void FadeOutCurrent();
    void StartLoop(int siteIndex);

    std::vector<std::string> _siteBackgroundSounds = {"ambient_loop_car", "ambient_loop_plane",
                                                      "ambient_loop_construction", "ambient_loop_military",
                                                      "ambient_loop_space"};
    Ref<AudioSource> _currentSource;
    // The index in _siteBackgroundSounds of what plays.
    int _currentLoop = 0;
    DisposableGroup _disposables;
};
