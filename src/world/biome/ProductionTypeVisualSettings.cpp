/*
 * Looks up how a type of line is shown in a list of entries, with a default for types that aren't
 * listed. NameEntries is registered to run after loading: it refuses a type listed twice, so the
 * first match that Find meets is the only one, and fills in the names from which localization keys
 * are built. The icon and key getters go through Find and turn null visuals into an empty sprite
 * or string. Widths and preloading walk the entries themselves, so the default has no part in
 * them.
 */
#include "world/biome/ProductionTypeVisualSettings.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(AProductionTypeVisuals) {
    type.Base<Object>()
        .Field("name", &AProductionTypeVisuals::name)
        .Field("icon", &AProductionTypeVisuals::icon)
        .Field("extraWidth", &AProductionTypeVisuals::extraWidth);
}

DESCRIBE(LurvanProductionTypeVisuals) {
    using Self = LurvanProductionTypeVisuals;
    type.Base<AProductionTypeVisuals>()
        .Field("rightVariant", &Self::rightVariant)
        .Field("accent", &Self::accent)
        .Field("emblem", &Self::emblem)
        .Field("Avatar", &Self::Avatar)
        .Field("Background", &Self::Background)
        .Field("AvatarBig", &Self::AvatarBig);
}

DESCRIBE(ProductionTypeVisualSettings::ProductionTypeVisualsEntry) {
    type.Field("productionTypeId", &ProductionTypeVisualsEntry::productionTypeId)
        .Field("productionTypeVisuals", &ProductionTypeVisualsEntry::productionTypeVisuals);
}

DESCRIBE(ProductionTypeVisualSettings) {
    type.Base<ASetting>()
        .Field("entries", &ProductionTypeVisualSettings::_entries)
        .Field("defaultEntry", &ProductionTypeVisualSettings::_defaultEntry)
        .AfterLoad(&ProductionTypeVisualSettings::NameEntries);
}

// The default isn't in the list and gets no name here; unless it has one of its own, its key is
// the bare prefix.
void ProductionTypeVisualSettings::NameEntries() {
    std::set<ProductionTypeEnum> seen;
    for (const auto& [type, visuals] : _entries) {
        if (!seen.insert(type).second) throw DataError(Enum::Name(type) + " is listed twice");
        if (visuals && visuals->name.empty()) visuals->name = Enum::Name(type);
    }
}

const AProductionTypeVisuals* ProductionTypeVisualSettings::Find(ProductionTypeEnum type) const {
    // Only a type missing from the list falls back to the default; an entry whose visuals are null
    // gives null.
    const auto entry = std::ranges::find(_entries, type, &ProductionTypeVisualsEntry::productionTypeId);
    return (entry == _entries.end() ? _defaultEntry : entry->productionTypeVisuals).get();
}

const AProductionTypeVisuals* ProductionTypeVisualSettings::Find(std::string_view typeName) const {
    const auto type = Enum::Parse<ProductionTypeEnum>(typeName);
    // A name that is no known type gets the default, as an unlisted type does.
    return type ? Find(*type) : _defaultEntry.get();
}

Sprite ProductionTypeVisualSettings::GetProductionTypeIcon(ProductionTypeEnum productionType) const {
    const AProductionTypeVisuals* visuals = Find(productionType);
    return visuals ? visuals->icon : Sprite();
}

std::string ProductionTypeVisualSettings::GetLocalizationKey(ProductionTypeEnum productionType) const {
    const AProductionTypeVisuals* visuals = Find(productionType);
    return visuals ? visuals->LocalizationKey() : std::string();
}

float ProductionTypeVisualSettings::GetTotalExtraWidth(int productionLines) const {
    float width = 0;
    // With three entries, 5 sums all three and -1 gives 0: a negative count must not reach take.
    for (const auto& entry : _entries | std::views::take(std::max(productionLines, 0))) {
        if (entry.productionTypeVisuals) width += entry.productionTypeVisuals->extraWidth;
    }
    return width;
}

Task<> AProductionTypeVisuals::LoadIcon() const {
    // Asked for its effect alone; the task returned is already complete.
    if (icon) icon.GetTexture();
    return Task<>::Completed();
}

Task<> LurvanProductionTypeVisuals::LoadIcon() const {
    if (Avatar) Avatar.GetTexture();
    return AProductionTypeVisuals::LoadIcon();
}

Task<> ProductionTypeVisualSettings::PreloadSprites(const std::function<bool(ProductionTypeEnum)>& query) const {
    std::vector<Task<>> loads;
    for (const ProductionTypeVisualsEntry& entry : _entries)
        if (entry.productionTypeVisuals && query(entry.productionTypeId))
            loads.push_back(entry.productionTypeVisuals->LoadIcon());
    return WhenAll(loads);
}
