#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class Painter;
struct RenderView;

// A sprite in the world, centred on its object. Like labels it is drawn sharp and over the meshes, in sorting order.
class SpriteRenderer : public Component {
    REFLECTED(SpriteRenderer);

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    // In the object's units; the width follows from the picture.
    float Height() const { return _height; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    class Pass;
    void Paint(Painter& painter, const RenderView& view) const;

    Sprite _sprite;
    Color _color;
    float _height = 1;
    // Otherwise it lies in the object's x-y plane.
    bool _faceCamera = true;
    bool _additive = false;
    int _sortingOrder = 0;
};
