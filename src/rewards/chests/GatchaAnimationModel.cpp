/*
 * Puts a chest's look on scene objects: two meshes for the 3D form, or a closed and an open
 * picture for the flat one. The structs hold the look, and the caller supplies the objects to
 * change.
 */
#include "rewards/chests/GatchaAnimationModel.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace {

void ShowModel(SceneObject& object, const std::string& path) {
    object.GetComponent<MeshRenderer>()->SetMesh(MeshHandle(path));
}

void ShowSprite(SceneObject& object, const Sprite& sprite) {
    // Both components are tried: a UI object takes the picture in its Image, another in its
    // SpriteRenderer, and one with neither stays as it is.
    if (const auto image = object.GetComponent<Image>()) image->SetSprite(sprite);
    if (const auto renderer = object.GetComponent<SpriteRenderer>()) renderer->SetSprite(sprite);
}

}  // namespace

DESCRIBE(GatchaAnimationModel) {
    type.Field("_chestBody", &GatchaAnimationModel::chestBody).Field("_chestLid", &GatchaAnimationModel::chestLid);
}

DESCRIBE(GatchaAnimationSprite) {
    type.Field("_chestClosed", &GatchaAnimationSprite::chestClosed)
        .Field("_chestOpen", &GatchaAnimationSprite::chestOpen);
}

void GatchaAnimationModel::SwapAnimationChestBody(SceneObject& bodyObject) const { ShowModel(bodyObject, chestBody); }

void GatchaAnimationModel::SwapAnimationChestLid(SceneObject& lidObject) const { ShowModel(lidObject, chestLid); }

void GatchaAnimationSprite::SwapAnimationChestSprites(SceneObject& closedChestBody, SceneObject& openChestBody) const {
    ShowSprite(closedChestBody, chestClosed);
    ShowSprite(openChestBody, chestOpen);
}
