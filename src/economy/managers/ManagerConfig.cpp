/*
 * Describes a manager's fields for reflection, loads the portrait and resets levels. The bonus
 * type is part of the id, so its property writes there, while the element part of the id is filled
 * in by the owning collection.
 */
#include "economy/managers/ManagerConfig.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/Sprite.h"
#include "ui/localization/Localize.h"

DESCRIBE(ManagerConfig) {
    type.Base<Object>()
        .CopyOnly("id", &ManagerConfig::_id)
        .Property("BonusType", &ManagerConfig::BonusType,
                  [](ManagerConfig& config, ManagerBonusType bonusType) { config._id.BonusType = bonusType; })
        .Field("Rarity", &ManagerConfig::Rarity)
        .Field("Rank", &ManagerConfig::Rank)
        .CopyOnly("Level", &ManagerConfig::Level)
        .Field("Name", &ManagerConfig::Name)
        .Shorthand<std::string>(
            "NameKey", [](ManagerConfig& config, const std::string& key) { config.Name = Localize::Text(key); })
        .Field("IconAsset", &ManagerConfig::IconAsset)
        .Field("ModelAssetName", &ManagerConfig::ModelAssetName)
        .Field("ExportID", &ManagerConfig::ExportID);
}

Sprite ManagerConfig::RuntimeLoadedIcon() const { return Sprite(IconAsset); }

Task<> ManagerConfig::LoadIcon() const {
    // Asking for the texture is what triggers the load; the result is not needed. The work happens
    // within this call, so the returned task is already complete.
    if (const Sprite icon = RuntimeLoadedIcon()) icon.GetTexture();
    return Task<>::Completed();
}

const ManagerConfigList& ManagerConfigListExtensions::ClearLevels(const ManagerConfigList& configs) {
    // The list is const but the managers it points to are not, so other holders of the same
    // configs see level 0 as well.
    for (const auto& config : configs) config->Level = 0;
    return configs;
}
