/*
 * Reads the sound recipes into a dictionary when the container is built and serves lookups from
 * it. ReadFile fills an asset from its entry, lets AudioAssetFilter reject what has no clips or an
 * unknown mixer group, and stores the rest. The static functions reach the one container through
 * Engine.
 */
#include "world/audio/AudioAssetContainer.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/JsonMapping.h"

AudioAssetContainer::AudioAssetContainer() {
    for (const std::string& path : Content::List("sounds", ".json")) Guarded(path, [&] { ReadFile(path); });
}

void AudioAssetContainer::ReadFile(const std::string& path) {
    const Json sounds = ParseJson(Content::Read(path));
    for (const auto& sound : sounds.items()) {
        Guarded(path + ": " + sound.key(), [&] {
            auto asset = std::make_unique<AudioAsset>(sound.key());
            // Without a "play" entry the asset keeps its defaults, among them the one clip of its
            // own name.
            FromJson(sound.value().value("play", Json::object()), *asset);
            if (!AudioAssetFilter(*asset)) return;
            // Filtered first, so a rejected sound does not occupy its name. On a duplicate, the
            // sound that was read earlier stays.
            if (!_assetDictionary.emplace(sound.key(), std::move(asset)).second)
                throw DataError("another file has a sound of this name");
        });
    }
}

AudioAssetContainer& AudioAssetContainer::Instance() { return Engine::Get<AudioAssetContainer>(); }
AudioMixer& AudioAssetContainer::Mixer() { return Engine::Get<AudioMixer>(); }

Ref<AudioAsset> AudioAssetContainer::GetAssetByName(std::string_view assetName) {
    const auto& assets = Instance()._assetDictionary;
    const auto asset = assets.find(assetName);
    // The dictionary keeps ownership; callers get a reference to the asset it holds.
    return asset == assets.end() ? nullptr : asset->second.get();
}

std::vector<Ref<AudioAsset>> AudioAssetContainer::GetAllAssets() {
    std::vector<Ref<AudioAsset>> assets;
    for (const auto& [name, asset] : Instance()._assetDictionary) assets.emplace_back(asset.get());
    return assets;
}

bool AudioAssetContainer::AudioAssetFilter(const AudioAsset& asset) {
    if (!asset.HasClips()) {
        EngineLog::Error("AudioAsset has no assigned clip: " + asset.Name());
        return false;
    }
    if (!Mixer().HasGroup(asset.MixerGroup())) {
        EngineLog::Error("AudioAsset " + asset.Name() + " names an unknown mixer group: " + asset.MixerGroup());
        return false;
    }
    return true;
}
