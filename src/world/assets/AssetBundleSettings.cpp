/*
 * Holds the list of content bundles and picks those that a given company loads at a given rank.
 * The list is described for reflection, and GetBundlesToLoad only reads it.
 */
#include "world/assets/AssetBundleSettings.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(AssetBundleDescription) {
    type.Field("bundleName", &AssetBundleDescription::bundleName)
        .Field("autoLoadFromRank", &AssetBundleDescription::autoLoadFromRank)
        .Field("assemblyCompanyName", &AssetBundleDescription::assemblyCompanyName);
}

DESCRIBE(AssetBundleSettings) { type.Base<ASetting>().Field("assetBundles", &AssetBundleSettings::assetBundles); }

std::vector<AssetBundleDescription> AssetBundleSettings::GetBundlesToLoad(std::string_view companyName,
                                                                          int rank) const {
    std::vector<AssetBundleDescription> wanted;
    for (const AssetBundleDescription& bundle : assetBundles) {
        // The rank limit is inclusive: with autoLoadFromRank 3, rank 3 gets the bundle and rank 2
        // does not. Company names must match exactly, including case, and an empty one matches
        // only an empty argument. Matches are copied in list order, duplicates included.
        if (rank >= bundle.autoLoadFromRank && bundle.assemblyCompanyName == companyName) wanted.push_back(bundle);
    }
    return wanted;
}
