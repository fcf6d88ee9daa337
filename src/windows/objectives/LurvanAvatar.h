#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class Image;
class IObjectiveWithAssemblyData;
class Objective;
class SceneObject;
struct AssemblyElementId;

// The face that stands for what an objective is about: a stage's dancer, the bartender or the vault's guard.
namespace LurvanAvatar {

// Nothing when the objective is about neither one element nor one product.
std::optional<Sprite> GetManager(const IObjectiveWithAssemblyData& objective);
Sprite GetSprite(const AssemblyElementId& targetId);
Sprite GetSprite(const std::string& productionType);

// The face, with the objective's own icon and upgrade arrow as small companions. See the kit's <objectiveicon>.
struct Widgets {
    Ref<SceneObject> container;
    Ref<Image> avatar, table, arrow;
};
// False, with the container hidden, when there is no face to show.
bool Show(const Objective* objective, const Widgets& widgets);

}  // namespace LurvanAvatar

// Hides the image when there is no sprite. The image itself may be absent.
void ShowSpriteIfAny(const Ref<Image>& image, const Sprite& sprite);
