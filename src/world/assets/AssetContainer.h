#pragma once

#include <map>

#include "engine/render/Sprite.h"
#include "world/assets/AssetsCollection.h"
#include "world/biome/BiomeCategoryEnum.h"

class AIslandView;

// The templates that code and settings ask for by a short name, as listed in content/world/AssetContainer.json.
// A lookup that finds nothing gives an empty result.
class AssetContainer : public Object {
    REFLECTED(AssetContainer);

    static AssetContainer& Instance();

    // By a listed template's file name, the first of that name winning; or by any template's whole path.
    static Ref<SceneObject> GetAssetByName(const std::string& assetName);
    static Sprite GetSprite(std::string_view iconAssetName) { return Sprite::Find(iconAssetName); }
    // The first whose type shares a bit with this one; only that one is built.
    static Ref<AIslandView> GetIslandByType(int islandType);

    template <class T>
    static Ref<T> GetAssetByComponentType() {
        return Instance()._assetPrefabs.First<T>([](const T&) { return true; });
    }
    template <class T>
    static std::vector<Ref<T>> GetAssetsByComponentType() {
        return Instance()._assetPrefabs.Components<T>();
    }

private:
    // A biome's region: its type is the biome's bit.
    struct Region {
        REFLECTED_RECORD(Region);

        BiomeCategoryEnum BiomeType{};
        Template<AIslandView> Prefab;
    };

    AssetsCollection _assetPrefabs;
    std::vector<Region> _islandAssetPrefabs;
    std::map<std::string, Template<>> _byName;
};
