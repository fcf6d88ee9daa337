/*
 * Turns entries of the icon settings into sprites and a colour for display, with an empty result
 * where the settings have no entry.
 */
#include "rewards/IRewardDisplayData.h"

RewardLook RewardLook::Of(const IconsSettings::ResourceIconEntry* entry) {
    if (!entry) return {};
    return {.Portrait = entry->Portrait(),
            .Icon = entry->Icon,
            .Background = entry->Background,
            .NormalFrame = entry->NormalFrame,
            .StatsFrame = entry->StatsFrame,
            .Color = entry->Color};
}

Sprite RewardLook::IconOf(const IconsSettings& icons, ResourceType resource, IconType type) {
    // The entry is null for a resource without icons, and the caller then gets an empty sprite.
    const auto* entry = icons.GetResourceIconEntry(resource);
    return entry ? entry->GetSpecificIcon(type) : Sprite();
}
