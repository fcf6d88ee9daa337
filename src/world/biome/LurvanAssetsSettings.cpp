/*
 * Finds the templates of a biome in lists that are described for reflection. Buildings, floors,
 * bartenders and bodyguards that are missing are logged and come back null, avatars and guests
 * throw, and decorations are null without a word. Single templates go through FindOfBiome and
 * avatars through AvatarOf; guests have one collection per biome, chosen by ClientsOf.
 */
#include "world/biome/LurvanAssetsSettings.h"

#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "world/buildings/BarVisuals.h"
#include "world/buildings/VaultVisuals.h"
#include "world/figures/BartenderView.h"
#include "world/figures/BodyguardAnimator.h"
#include "world/figures/StageClientView.h"
#include "world/stage/DanceStageView.h"

namespace {

using Settings = LurvanAssetsSettings;

void ReportMissing(std::string_view what, BiomeCategoryEnum biome) {
    BridgeLog::LogError(fmt::format("Missing {} in LurvanAssetsSettings: {}", what, Enum::Name(biome)),
                        LogMessageType::FILELOADING);
}

// The reference points into the settings' own list, so it lasts only as long as that list is
// unchanged.
const Settings::AvatarEntry& AvatarOf(const std::vector<Settings::AvatarEntry>& entries, BiomeCategoryEnum biome) {
    const auto entry = std::ranges::find(entries, biome, &Settings::AvatarEntry::BiomeType);
    if (entry == entries.end()) throw std::out_of_range("No avatar for the biome " + Enum::Name(biome));
    return *entry;
}

}  // namespace

// The biome is checked twice, on the entry and on the component of its template. An entry for
// Japan whose component says Basic is reported missing, and later entries for Japan are not tried.
template <class T>
Ref<T> Settings::FindOfBiome(const std::vector<OfBiome>& entries, BiomeCategoryEnum biome, std::string_view what) {
    const auto entry = std::ranges::find(entries, biome, &OfBiome::BiomeType);
    // Only the matching entry's template is touched. No entry, an empty template and a template
    // without the component all end as null.
    const Ref<T> found = entry != entries.end() && entry->Prefab ? entry->Prefab->GetComponent<T>() : nullptr;
    if (found && found->BiomeType == biome) return found;
    ReportMissing(what, biome);
    return {};
}

DESCRIBE(LurvanAssetsSettings::OfBiome) {
    type.Field("BiomeType", &OfBiome::BiomeType).Field("Prefab", &OfBiome::Prefab);
}

DESCRIBE(LurvanAssetsSettings::FiguresOfBiome) {
    type.Field("BiomeType", &FiguresOfBiome::BiomeType).Field("Prefabs", &FiguresOfBiome::Prefabs);
}

DESCRIBE(LurvanAssetsSettings::AvatarEntry) {
    type.Field("BiomeType", &AvatarEntry::BiomeType).Field("Avatar", &AvatarEntry::Avatar);
}

DESCRIBE(LurvanAssetsSettings::Decoration) {
    type.Field("BiomeType", &Decoration::BiomeType)
        .Field("Site", &Decoration::Site)
        .Field("Prefab", &Decoration::Prefab);
}

DESCRIBE(LurvanAssetsSettings) {
    type.Base<ASetting>()
        .Field("bars", &Settings::_bars)
        .Field("vaults", &Settings::_vaults)
        .Field("danceStages", &Settings::_danceStages)
        .Field("lurvanVisuals", &Settings::_lurvanVisuals)
        .Field("vaultAvatars", &Settings::_vaultAvatars)
        .Field("barAvatars", &Settings::_barAvatars)
        .Field("bodyguards", &Settings::_bodyguards)
        .Field("clientsBasic", &Settings::_clientsBasic)
        .Field("clientsGentleman", &Settings::_clientsGentleman)
        .Field("clientsJapan", &Settings::_clientsJapan)
        .Field("clientsWestern", &Settings::_clientsWestern)
        .Field("clientsCyberpunk", &Settings::_clientsCyberpunk)
        .Field("bartenders", &Settings::_bartenders)
        .Field("bgFloorPlanes", &Settings::_bgFloorPlanes);
}

Ref<BgFloorPlane> Settings::GetBgFloorPlane(BiomeCategoryEnum biomeType) const {
    return FindOfBiome<BgFloorPlane>(_bgFloorPlanes, biomeType, "bgFloor");
}

Ref<BarVisuals> Settings::GetBarVisuals(BiomeCategoryEnum category) const {
    return FindOfBiome<BarVisuals>(_bars, category, "bar");
}

Ref<VaultVisuals> Settings::GetVaultVisuals(BiomeCategoryEnum category) const {
    return FindOfBiome<VaultVisuals>(_vaults, category, "vault");
}

Ref<DanceStageView> Settings::GetDanceStageView(BiomeCategoryEnum category) const {
    return FindOfBiome<DanceStageView>(_danceStages, category, "danceStage");
}

Ref<BartenderView> Settings::GetBartender(BiomeCategoryEnum category) const {
    return FindOfBiome<BartenderView>(_bartenders, category, "bartender");
}

Ref<BodyguardAnimator> Settings::GetBodyguard(BiomeCategoryEnum category, int idx) const {
    const auto entry = std::ranges::find(_bodyguards, category, &FiguresOfBiome::BiomeType);
    std::vector<Ref<BodyguardAnimator>> bodyguards;
    if (entry != _bodyguards.end()) bodyguards = entry->Prefabs.Components<BodyguardAnimator>();
    // Figures marked for another biome are dropped before the index is applied, so `idx` counts
    // the remaining ones: if the second of three is dropped, index 1 means the third.
    std::erase_if(bodyguards, [=](const auto& bodyguard) { return bodyguard->BiomeType != category; });
    // at() checks the range. A negative index other than -1 becomes a huge unsigned one and throws
    // as well. With no bodyguards left, the index does not matter: the gap is logged and null
    // returned.
    if (!bodyguards.empty()) return bodyguards.at(idx == -1 ? 0 : idx);
    ReportMissing("bodyguard", category);
    return {};
}

// Exactly one biome has to be given. None, All and combined bits reach the default and throw.
const AssetsCollection& Settings::ClientsOf(BiomeCategoryEnum category) const {
    switch (category) {
        case BiomeCategoryEnum::Basic: return _clientsBasic;
        case BiomeCategoryEnum::Gentleman: return _clientsGentleman;
        case BiomeCategoryEnum::Western: return _clientsWestern;
        case BiomeCategoryEnum::Japan: return _clientsJapan;
        case BiomeCategoryEnum::CyberPunk: return _clientsCyberpunk;
        default: throw std::out_of_range("category: " + Enum::Name(category) + " has no guests");
    }
}

Ref<StageClientView> Settings::GetRandomClient(BiomeCategoryEnum category) const {
    // Taken from the biome's own collection; unlike the bodyguards, the figures are not filtered
    // by their BiomeType.
    const std::vector<Ref<StageClientView>> clients = ClientsOf(category).Components<StageClientView>();
    return Random::Pick(clients);
}

const Settings::AvatarEntry& Settings::GetVaultAvatarEntry(BiomeCategoryEnum biomeType) const {
    return AvatarOf(_vaultAvatars, biomeType);
}

const Settings::AvatarEntry& Settings::GetBarAvatarEntry(BiomeCategoryEnum biomeType) const {
    return AvatarOf(_barAvatars, biomeType);
}

Ref<SceneObject> Settings::GetLurvanVisual(BiomeCategoryEnum biomeType) const {
    // Entries tied to one club are skipped, so a club's signature never turns up as the decoration
    // of its whole biome.
    const auto entry = std::ranges::find_if(_lurvanVisuals, [&](const Decoration& each) {
        return each.BiomeType == biomeType && each.Site == ProductionTypeCategoryEnum::None;
    });
    return entry == _lurvanVisuals.end() ? nullptr : entry->Prefab.Get();
}

Ref<SceneObject> Settings::GetSignature(ProductionTypeCategoryEnum site) const {
    // General decorations are stored with None as their site, so without this test a search for
    // None would return the first of them as a signature.
    if (site == ProductionTypeCategoryEnum::None) return nullptr;
    // The site alone decides here; the entry's biome is not compared.
    const auto entry = std::ranges::find(_lurvanVisuals, site, &Decoration::Site);
    return entry == _lurvanVisuals.end() ? nullptr : entry->Prefab.Get();
}
