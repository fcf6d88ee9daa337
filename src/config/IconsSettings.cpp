/*
 * Looks up the sprites, font materials and visuals that the settings list for resources, manager
 * bonuses, time warps, missions and parts of the assembly. The lookups scan small lists through
 * FirstOf, so the order of entries decides when several match. They differ in how they treat a
 * miss: some log an error, some quietly return an empty sprite or null, and the manager bonus
 * lookup throws. GetAssemblyElementIcon goes further and consults the current company's sites to
 * learn which icon applies.
 */
#include "config/IconsSettings.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "world/biome/ProductionTypeVisualSettings.h"

namespace {

// Returns a pointer into the list itself, or null when nothing matches. It holds only while the
// list is neither changed nor destroyed, so don't pass a temporary.
template <class Entry, class Predicate>
const Entry* FirstOf(const std::vector<Entry>& entries, Predicate matches) {
    const auto entry = std::ranges::find_if(entries, matches);
    return entry == entries.end() ? nullptr : &*entry;
}

void ReportMissing(const std::string& what, const std::string& name) {
    BridgeLog::LogError("Missing " + what + " in IconSetting " + name, LogMessageType::EDITOR);
}

// Dereferences every step without a check, so a current company and a site with this index must
// exist.
const AssemblySite& SiteOf(const AssemblyElementId& id) {
    return *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->GetAssemblySite(id.factoryIndex, true);
}

}  // namespace

DESCRIBE(IconsSettings::ResourceIconEntry) {
    // The quoted names are those that reflection knows the fields by, and they need not match the
    // members: "portrait" stands for _portrait.
    type.Field("resourceType", &ResourceIconEntry::ResourceType)
        .Field("rarity", &ResourceIconEntry::Rarity)
        .Field("icon", &ResourceIconEntry::Icon)
        .Field("portrait", &ResourceIconEntry::_portrait)
        .Field("mediumIcon", &ResourceIconEntry::_mediumIcon)
        .Field("largeIcon", &ResourceIconEntry::_largeIcon)
        .Field("normalFrame", &ResourceIconEntry::NormalFrame)
        .Field("statsFrame", &ResourceIconEntry::StatsFrame)
        .Field("statsFrame2", &ResourceIconEntry::StatsFrame2)
        .Field("background", &ResourceIconEntry::Background)
        .Field("color", &ResourceIconEntry::Color);
}

DESCRIBE(IconsSettings::BonusVisuals) {
    type.Field("icon", &BonusVisuals::Icon).Field("background", &BonusVisuals::BackgroundPattern);
}

DESCRIBE(IconsSettings::TimeWarpVisuals) {
    type.Field("timeRangeMinutes", &TimeWarpVisuals::timeRangeMinutes)
        .Field("portrait", &TimeWarpVisuals::Portrait)
        .Field("icon", &TimeWarpVisuals::Icon)
        .Field("frame", &TimeWarpVisuals::Frame)
        .Field("background", &TimeWarpVisuals::Background)
        .Field("color", &TimeWarpVisuals::Color);
}

DESCRIBE(IconsSettings::ManagerBonusEntry) {
    type.Field("bonusType", &ManagerBonusEntry::bonusType).Field("bonusVisuals", &ManagerBonusEntry::bonusVisuals);
}

DESCRIBE(IconsSettings::ProductionTypeIcon) {
    type.Field("factory", &ProductionTypeIcon::factory).Field("icon", &ProductionTypeIcon::icon);
}

DESCRIBE(IconsSettings::ResourceFontMaterial) {
    type.Field("resourceType", &ResourceFontMaterial::resourceType)
        .Field("fontMaterial", &ResourceFontMaterial::fontMaterial);
}

DESCRIBE(IconsSettings) {
    type.Field("resourcesIcons", &IconsSettings::_resourcesIcons)
        .Field("resourceTypeFontMaterials", &IconsSettings::_resourceTypeFontMaterials)
        .Field("resourceIconForMissions", &IconsSettings::_resourceIconForMissions)
        .Field("managerBonusesVisuals", &IconsSettings::_managerBonusesVisuals)
        .Field("timeWarps", &IconsSettings::_timeWarps)
        .Field("trainIcon", &IconsSettings::_trainIcon)
        .Field("craneIcon", &IconsSettings::_craneIcon)
        .Field("globalManagerIcon", &IconsSettings::_globalManagerIcon)
        .Field("factoryMissionIcons", &IconsSettings::_factoryMissionIcons)
        .Field("productionTypeCategoryMissionIcon", &IconsSettings::_productionTypeCategoryMissionIcon)
        .Field("productionTypeCategoryMissionIconLocked", &IconsSettings::_productionTypeCategoryMissionIconLocked)
        .Field("productionTypeCategoryMissionIconBackground",
               &IconsSettings::_productionTypeCategoryMissionIconBackground)
        .Field("factoryMissionIcon", &IconsSettings::_factoryMissionIcon)
        .Field("trainMissionIcon", &IconsSettings::_trainMissionIcon)
        .Field("craneMissionIcon", &IconsSettings::_craneMissionIcon)
        .Field("managerMissionIcon", &IconsSettings::_managerMissionIcon)
        .Field("chestMissionIcon", &IconsSettings::_chestMissionIcon)
        .Field("droneMissionIcon", &IconsSettings::_droneMissionIcon)
        .Field("worldIcon", &IconsSettings::_worldIcon)
        .Field("upArrowMissionIcon", &IconsSettings::_upArrowMissionIcon)
        .Field("timeWarpMissionIcon", &IconsSettings::_timeWarpMissionIcon);
}

// Falls back to Icon when the wanted size has no sprite, and uses Icon for manager cards whatever
// size is asked for. An ordinary entry with only Icon and _mediumIcon set gives _mediumIcon for
// Medium and Icon for Large.
Sprite IconsSettings::ResourceIconEntry::GetSpecificIcon(IconType type) const {
    const Sprite& sized = type == IconType::Large ? _largeIcon : type == IconType::Medium ? _mediumIcon : Icon;
    return sized && !IsManagerCard() ? sized : Icon;
}

// The argument is in minutes, as the range is, and both ends count: a range of 60 to 240 takes 60
// and 240 but not 241. Where two ranges share an end, GetTimeWarp returns the one listed first.
bool IconsSettings::TimeWarpVisuals::IsValidForHours(float warpMinutes) const {
    return timeRangeMinutes.x <= warpMinutes && warpMinutes <= timeRangeMinutes.y;
}

// Returns null for a type without an entry, after logging it, so callers must check.
const IconsSettings::ResourceIconEntry* IconsSettings::GetResourceIconEntry(ResourceType type) const {
    const auto* entry = FirstOf(_resourcesIcons, [type](const auto& each) { return each.ResourceType == type; });
    if (!entry) ReportMissing("icon data", Enum::Name(type));
    return entry;
}

const IconsSettings::ResourceIconEntry* IconsSettings::GetResourceIconEntry(ManagerRarity rarity) const {
    // Rarity is a field of every entry, so the test for a manager card keeps an ordinary resource
    // of the same rarity from matching.
    const auto* entry =
        FirstOf(_resourcesIcons, [rarity](const auto& each) { return each.IsManagerCard() && each.Rarity == rarity; });
    if (!entry) ReportMissing("icon data", Enum::Name(rarity));
    return entry;
}

std::string IconsSettings::GetResourceTypeFontMaterial(ResourceType type) const {
    const auto* entry =
        FirstOf(_resourceTypeFontMaterials, [type](const auto& each) { return each.resourceType == type; });
    if (!entry) ReportMissing("ResourceType font material", Enum::Name(type));
    // A missing material gives an empty name besides the logged error.
    return entry ? entry->fontMaterial : "";
}

// Searches the list itself instead of calling GetResourceIconEntry, so a type without an entry
// gives an empty sprite and no error in the log. The size comes from the missions' setting,
// whoever asks.
Sprite IconsSettings::GetResourceIcon(ResourceType type) const {
    const auto* entry = FirstOf(_resourcesIcons, [type](const auto& each) { return each.ResourceType == type; });
    return entry ? entry->GetSpecificIcon(_resourceIconForMissions) : Sprite();
}

const IconsSettings::BonusVisuals& IconsSettings::GetManagerBonusVisuals(ManagerBonusType type) const {
    // An entry's bonusType can combine several flags, and it then serves each of those bonuses
    // with the same visuals.
    const auto* entry =
        FirstOf(_managerBonusesVisuals, [type](const auto& each) { return Enum::HasFlag(each.bonusType, type); });
    // The result is a reference, which leaves no way to return nothing.
    if (!entry) throw std::out_of_range("No visuals for the manager bonus " + Enum::Name(type));
    return entry->bonusVisuals;
}

// Null when no range covers the length.
const IconsSettings::TimeWarpVisuals* IconsSettings::GetTimeWarp(float warpMinutes) const {
    return FirstOf(_timeWarps, [warpMinutes](const auto& each) { return each.IsValidForHours(warpMinutes); });
}

// The scope is settled first, from the widest down: the company has one icon, a factory takes that
// of its production category, and any other scope that is not an assembly gets an empty sprite.
// The factory's site is looked up outside the try below, so an exception there reaches the caller.
Sprite IconsSettings::GetAssemblyElementIcon(const AssemblyElementId& id) const {
    if (id.scope == ManagerScope::Company) return _globalManagerIcon;
    if (id.scope == ManagerScope::Factory)
        return GetProductionTypeCategoryMissionIcon(SiteOf(id).ProductionCategoryView);
    if (!id.IsAssemblyScope()) return {};

    // Trains and cranes have one icon each, so they are answered before any site or line is looked
    // up.
    if (id.assemblyType == AssemblyType::Train) return _trainIcon;
    if (id.assemblyType == AssemblyType::Crane) return _craneIcon;
    try {
        // The index counts in the sorted order of the lines. One out of range makes at() throw,
        // which ends in the log and an empty sprite.
        const AssemblyLine& line = *SiteOf(id).SortedAssemblyLines().at(id.lineIndex);
        return GameSettings::GetSetting<ProductionTypeVisualSettings>()->GetProductionTypeIcon(
            line.ProductionTypeUniqueId);
    } catch (const std::exception& error) {
        BridgeLog::LogError(fmt::format("No icon for {}: {}", id.ToString(), error.what()));
        return {};
    }
}

Sprite IconsSettings::GetFactoryMissionIcon(int factory) const { return IconOf(_factoryMissionIcons, factory); }

Sprite IconsSettings::GetProductionTypeCategoryMissionIcon(int category) const {
    return IconOf(_productionTypeCategoryMissionIcon, category);
}

Sprite IconsSettings::GetProductionTypeCategoryMissionIconInactive(int category) const {
    return IconOf(_productionTypeCategoryMissionIconLocked, category);
}

Sprite IconsSettings::GetProductionTypeCategoryMissionIconBackground(int category) const {
    return IconOf(_productionTypeCategoryMissionIconBackground, category);
}

// Compares counts only. The set drops repeats, so a bonus listed twice cannot make up for a
// missing one: with four values and entries for A, A, B and C it holds three, and the answer is
// false.
bool IconsSettings::ValidateManagerBonuses() const {
    std::set<ManagerBonusType> listed;
    for (const ManagerBonusEntry& entry : _managerBonusesVisuals) listed.insert(entry.bonusType);
    return listed.size() == Enum::Values<ManagerBonusType>().size();
}

// Shared by the factory and the category lists, so the number compared with the entry's factory
// field is a category in the latter. No match gives an empty sprite and logs nothing.
Sprite IconsSettings::IconOf(const std::vector<ProductionTypeIcon>& icons, int factory) {
    const auto* entry = FirstOf(icons, [factory](const auto& each) { return each.factory == factory; });
    return entry ? entry->icon : Sprite();
}
