#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

class IRenderable;

namespace ZizoVuru::Performance {

class TieredRenderingData;

// Draws instanced scenery while the view above it is on screen. Without such a view, a VisibilityBox on its own
// object decides; without either it always draws.
class RenderMeshInstanced : public Component {
    REFLECTED(RenderMeshInstanced);

    const std::vector<std::shared_ptr<TieredRenderingData>>& Data() const { return _renderingData; }
    void Render();

private:
    void Start() override;
    void Update() override { Render(); }
    void OnDestroy() override;
    void OnBecameVisible() override { _inView = true; }
    void OnBecameInvisible() override { _inView = false; }

    void Place();
    void UpdateQuality();

    std::vector<std::shared_ptr<TieredRenderingData>> _renderingData;
    Ref<IRenderable> _renderable;
    bool _inView = true;
    // Pooled scenery moves, so the copies are placed again when this is out of date.
    unsigned _placedAt = 0;
};

}  // namespace ZizoVuru::Performance
