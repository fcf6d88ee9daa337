/*
 * Finds a portrait for an objective and fills a small group of widgets with it. Show asks
 * GetManager, which takes one of two routes: by element id or by product name. Both routes end in
 * a lookup in the game settings. A lookup that finds nothing travels back as an empty Sprite,
 * which Show turns into a hidden container and a false result.
 */
#include "windows/objectives/LurvanAvatar.h"

#include "economy/line/AssemblyLine.h"
#include "engine/ui/Image.h"
#include "framework/settings/GameSettings.h"
#include "rewards/objectives/Objective.h"
#include "rewards/objectives/ObjectiveTargets.h"
#include "world/biome/LurvanAssetsSettings.h"
#include "world/biome/ProductionTypeVisualSettings.h"

namespace {

Sprite AvatarOf(ProductionTypeEnum product) {
    const auto* visuals =
        GameSettings::GetSetting<ProductionTypeVisualSettings>()->GetVisuals<LurvanProductionTypeVisuals>(product);
    return visuals ? visuals->Avatar : Sprite();
}

}  // namespace

std::optional<Sprite> LurvanAvatar::GetManager(const IObjectiveWithAssemblyData& objective) {
    const AssemblyElementId id = objective.TargetId();
    const std::string productionType = objective.ProductionTypeString();
    if (!id.IsAssemblyScope() && productionType.empty()) return std::nullopt;
    // A real element id wins over the product name; the name is used only when the id is the empty
    // one.
    return id == AssemblyElementId::EmptyId() ? GetSprite(productionType) : GetSprite(id);
}

Sprite LurvanAvatar::GetSprite(const AssemblyElementId& targetId) {
    if (targetId.assemblyType == AssemblyType::Line)
        return AvatarOf(ObjectiveTargets::Line(targetId).ProductionTypeUniqueId);
    const auto assets = GameSettings::GetSetting<LurvanAssetsSettings>();
    // A category is a single bit, one place above the factory index: index 0 gives 2, index 2
    // gives 8.
    const auto biome = static_cast<BiomeCategoryEnum>(1 << (targetId.factoryIndex + 1));
    // Lines have already returned, so whatever is not a Train here takes the vault's entry.
    const auto& entry = targetId.assemblyType == AssemblyType::Train ? assets->GetBarAvatarEntry(biome)
                                                                     : assets->GetVaultAvatarEntry(biome);
    return entry.Avatar;
}

Sprite LurvanAvatar::GetSprite(const std::string& productionType) {
    // A name that does not parse gives an empty sprite, not an error.
    const auto product = Enum::Parse<ProductionTypeEnum>(productionType);
    return product ? AvatarOf(*product) : Sprite();
}

bool LurvanAvatar::Show(const Objective* objective, const Widgets& widgets) {
    // A null objective also ends up as a null subject, so it has no face and the function returns
    // before the objective is dereferenced below.
    const auto* subject = dynamic_cast<const IObjectiveWithAssemblyData*>(objective);
    const Sprite face = subject ? GetManager(*subject).value_or(Sprite()) : Sprite();
    widgets.container->SetActive(static_cast<bool>(face));
    if (!face) return false;

    const MissionIcon icon = objective->GetMissionIcon().value_or(MissionIcon());
    widgets.avatar->SetSprite(face);
    // An objective without a mission icon gives two empty sprites here, which hide both
    // companions.
    ShowSpriteIfAny(widgets.table, icon.Main);
    ShowSpriteIfAny(widgets.arrow, icon.Additive);
    return true;
}

void ShowSpriteIfAny(const Ref<Image>& image, const Sprite& sprite) {
    if (!image) return;
    // The sprite is assigned even when it is empty, so a hidden image does not hold on to an
    // earlier picture.
    image->Node().SetActive(static_cast<bool>(sprite));
    image->SetSprite(sprite);
}
