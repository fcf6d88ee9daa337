#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/settings/ASetting.h"

struct AssetBundleDescription {
    REFLECTED_RECORD(AssetBundleDescription);

    std::string bundleName;
    int autoLoadFromRank = 0;
    std::string assemblyCompanyName;
};

// Which folders of the content each company loads behind the loading screen, and from which rank on.
class AssetBundleSettings : public ASetting {
    REFLECTED(AssetBundleSettings);

    std::vector<AssetBundleDescription> GetBundlesToLoad(std::string_view companyName, int rank) const;

    std::vector<AssetBundleDescription> assetBundles;
};
