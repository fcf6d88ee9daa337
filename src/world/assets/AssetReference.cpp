/*
 * Describes the three names of a reference as data fields and joins them into a content path.
 */
#include "world/assets/AssetReference.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(AssetReference) {
    type.Field("_bundleName", &AssetReference::BundleName)
        .Field("_assetName", &AssetReference::AssetName)
        .Field("_subAssetName", &AssetReference::SubAssetName);
}

// Looks at the asset name alone; a blank bundle name still passes.
bool AssetReference::IsValid() const { return !Strings::IsBlank(AssetName); }

std::string AssetReference::Path() const {
    return BundleName + "/" + AssetName + (SubAssetName.empty() ? "" : "/" + SubAssetName);
}
