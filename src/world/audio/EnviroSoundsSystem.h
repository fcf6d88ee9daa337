#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/systems/GameSystem.h"

class AudioSource;

// Plays an ambient loop for the selected site, and cross-fades to the next site's when the player goes there.
class EnviroSoundsSystem : public GameSystem {
    REFLECTED(EnviroSoundsSystem);

    void AwakeSystem() override;
    void RemoveSystem() override;

private:
    void FadeOutCurrent();
    void StartLoop(int siteIndex);
    void TryStartLoop(int siteIndex);
    // The loops of the club that is played, by site index.
    const std::vector<std::string>& SiteSounds() const;

    // By site index, for a club that content/audio/ClubAmbience.json does not list.
    std::vector<std::string> _siteBackgroundSounds = {"ambient_loop_car", "ambient_loop_plane",
                                                      "ambient_loop_construction", "ambient_loop_military",
                                                      "ambient_loop_space"};
    // Each club's own, by its name.
    std::map<std::string, std::vector<std::string>, std::less<>> _clubSounds;
    Ref<AudioSource> _currentSource;
    std::string _currentSound;
    DisposableGroup _disposables;
};
