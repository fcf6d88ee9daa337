#pragma once

#include "engine/render/Drawable.h"
#include "world/props/IRenderable.h"

// Beside a renderer: reports its coming into view and leaving. What has several of these is visible while any one is.
class RendererableVisibilityComponent : public Component {
    REFLECTED(RendererableVisibilityComponent);

    void SetRenderable(Ref<IRenderable> renderable);

private:
    void OnBecameVisible() override { Report(IsActiveAndEnabled()); }
    void OnBecameInvisible() override { Report(false); }
    void OnDisable() override { Report(false); }
    void Report(bool visible);

    Ref<IRenderable> _renderable;
    bool _visible = false;
};

// A box that is sighted like a renderer but draws nothing: the extent of something whose models come and go.
class VisibilityBox : public Drawable {
    REFLECTED(VisibilityBox);

    void Draw(MeshDrawer&) const override {}

private:
    Bounds MeasureWorldBounds() const override { return Bounds{{}, _size / 2.0f}.Transformed(Node().WorldMatrix()); }

    Vector3 _size{1};
};
