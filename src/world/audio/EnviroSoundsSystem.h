#pragma once

#include <string>
#include <vector>

#include "framework/systems/GameSystem.h"

class AudioSource;

// Plays the ambience and the theme of the selected site's biome, and cross-fades the ambience when the player goes to
// another.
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
    // By biome likewise; the last entry serves the biomes after it.
    std::vector<std::string> _siteThemes = {"Music_Theme", "Music_Theme", "Music_Theme", "Music_Theme",
                                            "Music_Theme_CyberPunk"};
    Ref<AudioSource> _currentSource;
    // The index in _siteBackgroundSounds of what plays.
    int _currentLoop = 0;
    DisposableGroup _disposables;
};
