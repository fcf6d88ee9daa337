#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class SceneObject;

// The chest that the opening shows in 3D: the paths of two models in content.
struct GatchaAnimationModel {
    REFLECTED_RECORD(GatchaAnimationModel);

    // The object has a MeshRenderer.
    void SwapAnimationChestBody(SceneObject& bodyObject) const;
    void SwapAnimationChestLid(SceneObject& lidObject) const;

    std::string chestBody;
    std::string chestLid;
};

// The same chest as two pictures.
struct GatchaAnimationSprite {
    REFLECTED_RECORD(GatchaAnimationSprite);

    // Each object has an Image or a SpriteRenderer.
    void SwapAnimationChestSprites(SceneObject& closedChestBody, SceneObject& openChestBody) const;

    Sprite chestClosed{"wooden free"};
    Sprite chestOpen{"wooden_Open"};
};
