#pragma once

#include "engine/scene/Component.h"

class Image;

// Lets the pattern of the tiled image on its object drift.
class UIScrollTexture : public Component {
    REFLECTED(UIScrollTexture);

    // In tiles per second.
    Vector2 speed;

    // It holds where it is while it rests.
    bool OnlyShows() const override { return true; }

private:
    void Start() override;
    void Update() override;

    Ref<Image> _image;
};
