#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/audio/AudioAsset.h"

class AudioMixer;

// Every sound of the game by name, read from the recipe files in content/sounds/ when one is first asked for.
class AudioAssetContainer {
public:
    AudioAssetContainer();

    static AudioAssetContainer& Instance();
    // Empty for an unknown name.
    static Ref<AudioAsset> GetAssetByName(std::string_view assetName);
    static std::vector<Ref<AudioAsset>> GetAllAssets();
    static AudioMixer& Mixer();

    // Whether the asset can be played; if not, the log says why.
    static bool AudioAssetFilter(const AudioAsset& asset);

private:
    void ReadFile(const std::string& path);

    std::map<std::string, std::unique_ptr<AudioAsset>, std::less<>> _assetDictionary;
};
