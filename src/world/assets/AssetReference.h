#pragma once

#include <string>

#include "engine/core/Object.h"

// Names an asset in a bundle. A bundle is a folder of the content and an asset a file in it, without its ending; an
// asset's sub-assets are the files in the folder of its name.
struct AssetReference {
    REFLECTED_RECORD(AssetReference);

    bool IsValid() const;
    // "bundle/asset" or "bundle/asset/subAsset".
    std::string Path() const;
    bool operator==(const AssetReference&) const = default;

    std::string BundleName;
    std::string AssetName;
    std::string SubAssetName = {};
};
