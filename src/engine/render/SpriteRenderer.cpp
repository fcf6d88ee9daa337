/*
 * Draws the enabled sprites of the world in a pass of the renderer. Enabling a component puts it
 * into the one list held by Pass, sorted by order, and disabling takes it out. For each view, Pass
 * walks that list between the painter's Begin and End and has the sprites that can be seen paint
 * themselves.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

class SpriteRenderer::Pass {
public:
    // Not owned: a renderer has to leave the list in OnDisable before it is destroyed.
    std::vector<const SpriteRenderer*> sprites;

private:
    void Draw(const RenderView& view) {
        if (sprites.empty()) return;
        const Frustum frustum(view.viewProjection);
        _painter.Begin(view);
        for (const SpriteRenderer* sprite : sprites) {
            const SceneObject& node = sprite->Node();
            // The longer side counts along every axis, as a sprite facing the camera leaves its
            // object's plane. Height 2 gives 6 at aspect 3, and stays 2 at aspect 0.5.
            const Bounds bounds{{}, Vector3(sprite->_height * std::max(sprite->_sprite.Aspect(), 1.0f))};
            if (view.camera->SeesLayer(node.Layer()) && frustum.Touches(bounds.Transformed(node.WorldMatrix())))
                sprite->Paint(_painter, view);
        }
        _painter.End();
    }

    Painter _painter;
    // Declared last, so it is destroyed before the painter and the list that its callback uses.
    Subscription _pass = Engine::Get<Renderer>().AddWorldPass([this](const RenderView& view) { Draw(view); });
};

DESCRIBE(SpriteRenderer) {
    type.Base<Component>()
        .Field("sprite", &SpriteRenderer::_sprite)
        .Field("color", &SpriteRenderer::_color)
        .Field("height", &SpriteRenderer::_height)
        .Field("faceCamera", &SpriteRenderer::_faceCamera)
        .Field("additive", &SpriteRenderer::_additive)
        .Field("sortingOrder", &SpriteRenderer::_sortingOrder);
}

void SpriteRenderer::OnEnable() {
    auto& sprites = Engine::Get<Pass>().sprites;
    // Equal orders keep the order of enabling. The order is read only here, so a later change
    // counts from the next enabling.
    sprites.insert(std::ranges::upper_bound(sprites, _sortingOrder, {}, &SpriteRenderer::_sortingOrder), this);
}

void SpriteRenderer::OnDisable() { std::erase(Engine::Get<Pass>().sprites, this); }

void SpriteRenderer::Paint(Painter& painter, const RenderView& view) const {
    // Facing the camera, it still rolls with its object's local turn about z.
    const Quaternion rotation =
        _faceCamera ? view.camera->Node().Rotation() * Math::AngleAxis(Node().LocalEulerAngles().z, Math::Forward)
                    : Node().Rotation();
    const float width = _height * _sprite.Aspect();
    painter.SetTransform(Math::Compose(Node().Position(), rotation, Node().WorldScale()));
    painter.SetAdditive(_additive);
    painter.DrawSprite(_sprite, {-width / 2, -_height / 2, width, _height}, _color);
}
