#pragma once

#include "economy/line/ProductionTypeEnum.h"
#include "engine/render/Sprite.h"
#include "framework/settings/ASetting.h"
#include "world/assets/AssetsCollection.h"
#include "world/biome/BiomeCategoryEnum.h"

class BarVisuals;
class BartenderView;
class BgFloorPlane;
class BodyguardAnimator;
class DanceStageView;
class StageClientView;
class VaultVisuals;

// The templates that each biome is built from; see docs/biomes.md. Where several would do, the first wins.
class LurvanAssetsSettings : public ASetting {
    REFLECTED(LurvanAssetsSettings);

    struct AvatarEntry {
        REFLECTED_RECORD(AvatarEntry);

        BiomeCategoryEnum BiomeType{};
        // Without one, the manager's portrait is shown.
        Sprite Avatar;
    };

    // These log what is missing, and give nothing.
    Ref<BgFloorPlane> GetBgFloorPlane(BiomeCategoryEnum biomeType) const;
    Ref<BarVisuals> GetBarVisuals(BiomeCategoryEnum category) const;
    Ref<VaultVisuals> GetVaultVisuals(BiomeCategoryEnum category) const;
    Ref<DanceStageView> GetDanceStageView(BiomeCategoryEnum category) const;
    Ref<BartenderView> GetBartender(BiomeCategoryEnum category) const;
    // Throws std::out_of_range for an index beyond the biome's bodyguards; -1 stands for the first.
    Ref<BodyguardAnimator> GetBodyguard(BiomeCategoryEnum category, int idx) const;

    // These throw std::out_of_range for a biome that has none.
    Ref<StageClientView> GetRandomClient(BiomeCategoryEnum category) const;
    const AvatarEntry& GetVaultAvatarEntry(BiomeCategoryEnum biomeType) const;
    const AvatarEntry& GetBarAvatarEntry(BiomeCategoryEnum biomeType) const;

    // A site's decoration, which it need not have.
    Ref<SceneObject> GetLurvanVisual(BiomeCategoryEnum biomeType) const;
    // What tells one club from the others of its biome, an event's among them; none for most.
    Ref<SceneObject> GetSignature(ProductionTypeCategoryEnum site) const;

private:
    struct Decoration {
        REFLECTED_RECORD(Decoration);

        BiomeCategoryEnum BiomeType{};
        // The one club it belongs to, or None for every club of the biome.
        ProductionTypeCategoryEnum Site = ProductionTypeCategoryEnum::None;
        Template<> Prefab;
    };

    // A biome's template of a kind: a lookup builds that one alone, not those of the biomes listed before it.
    struct OfBiome {
        REFLECTED_RECORD(OfBiome);

        BiomeCategoryEnum BiomeType{};
        Template<> Prefab;
    };
    struct FiguresOfBiome {
        REFLECTED_RECORD(FiguresOfBiome);

        BiomeCategoryEnum BiomeType{};
        AssetsCollection Prefabs;
    };

    template <class T>
    static Ref<T> FindOfBiome(const std::vector<OfBiome>& entries, BiomeCategoryEnum biome, std::string_view what);
    const AssetsCollection& ClientsOf(BiomeCategoryEnum category) const;

    std::vector<OfBiome> _bars, _vaults, _danceStages, _bartenders, _bgFloorPlanes;
    std::vector<FiguresOfBiome> _bodyguards;
    AssetsCollection _clientsBasic, _clientsGentleman, _clientsJapan, _clientsWestern, _clientsCyberpunk;
    std::vector<Decoration> _lurvanVisuals;
    std::vector<AvatarEntry> _vaultAvatars, _barAvatars;
};
