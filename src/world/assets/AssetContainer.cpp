/*
 * Finds templates by name or path and island views by biome bits, reading from one container
 * object loaded from content. The short-name index is built on the first lookup that needs it and
 * then kept in that object.
 */
#include "world/assets/AssetContainer.h"

#include "engine/core/Content.h"
#include "engine/core/reflection/Describe.h"
#include "world/region/AIslandView.h"

DESCRIBE(AssetContainer::Region) { type.Field("BiomeType", &Region::BiomeType).Field("Prefab", &Region::Prefab); }

// _byName is left out because it is derived from _assetPrefabs.
DESCRIBE(AssetContainer) {
    type.Base<Object>()
        .Field("_assetPrefabs", &AssetContainer::_assetPrefabs)
        .Field("_islandAssetPrefabs", &AssetContainer::_islandAssetPrefabs);
}

// The content entry must exist, as the result is dereferenced at once.
AssetContainer& AssetContainer::Instance() { return *Content::Load<AssetContainer>("world/AssetContainer"); }

Ref<SceneObject> AssetContainer::GetAssetByName(const std::string& assetName) {
    // A slash marks a whole path, which skips the container entirely. The existence check comes
    // first, so a missing file gives null without an attempt to load it.
    if (assetName.find('/') != std::string::npos)
        return Content::Exists(assetName + ".xml") ? &LoadPrototype(assetName) : nullptr;

    AssetContainer& container = Instance();
    if (container._byName.empty()) {
        // The key is what follows the last slash: "props/bar/Table" gives "Table". Without a
        // slash, rfind returns npos, and adding 1 wraps to 0, so the whole path is the key.
        // emplace keeps the existing entry on a duplicate. Once filled, the index does not pick up
        // later changes to the list.
        for (const Template<>& entry : container._assetPrefabs.List())
            container._byName.emplace(entry.Path().substr(entry.Path().rfind('/') + 1), entry);
    }
    const auto found = container._byName.find(assetName);
    return found == container._byName.end() ? nullptr : found->second.Get();
}

Ref<AIslandView> AssetContainer::GetIslandByType(int islandType) {
    for (const Region& region : Instance()._islandAssetPrefabs) {
        // Testing the listed bits first avoids calling Get on regions that cannot match. For
        // islandType 6, a region of type 4 passes (4 & 6 is 4) and one of type 1 is skipped. An
        // islandType of 0 matches nothing.
        if ((static_cast<int>(region.BiomeType) & islandType) == 0 || !region.Prefab) continue;
        // The view's own type must share a bit as well; if it does not, the search moves on to the
        // next region.
        if (const Ref<AIslandView> view = region.Prefab.Get(); (view->IslandViewType() & islandType) > 0) return view;
    }
    return nullptr;
}
