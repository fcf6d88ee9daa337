#pragma once

#include <array>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class Image;

// A sprite with an outline made of eight shifted copies of itself. The kit's <outlinedicon> is one.
class OutlinedSprite : public Component {
    REFLECTED(OutlinedSprite);

    void SetSprite(const Sprite& sprite);

    float OutlineThickness() const { return _outlineThickness; }
    void SetOutlineThickness(float thickness);
    // Whether the four diagonal copies show too.
    bool RichOutline() const { return _richOutline; }
    void SetRichOutline(bool rich);

    // Clockwise from the top, and the sprite itself last.
    const std::array<Ref<Image>, 9>& AllImages();
    // Makes the images that are missing among its children.
    void CreateElements();

private:
    void Awake() override { CreateElements(); }
    void PlaceOutline();

    Sprite _sprite;
    Color _outlineColor = Color::Black();
    float _outlineThickness = 3;
    bool _richOutline = false;
    std::array<Ref<Image>, 9> _images;
};
