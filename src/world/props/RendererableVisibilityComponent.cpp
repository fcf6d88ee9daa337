/*
 * Counts for each renderable how many components have it in view, and tells it whether any are
 * left. The counts are shared through the Engine, so components on different objects add to the
 * same number.
 */
#include "world/props/RendererableVisibilityComponent.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"

namespace {
// How many renderers of each are in view.
struct VisibleElements {
    std::map<Ref<IRenderable>, int> counts;
};
}  // namespace

DESCRIBE(RendererableVisibilityComponent) {
    type.Base<Component>().Field("renderable", &RendererableVisibilityComponent::_renderable);
}

DESCRIBE(VisibilityBox) { type.Base<Drawable>().Field("size", &VisibilityBox::_size); }

void RendererableVisibilityComponent::SetRenderable(Ref<IRenderable> renderable) {
    const bool visible = _visible;
    // The old renderable must give up this component's share before the swap, or its count would
    // stay too high.
    Report(false);
    _renderable = std::move(renderable);
    Report(visible);
}

void RendererableVisibilityComponent::Report(bool visible) {
    // Repeated reports of the same state stop here, so one component counts at most once.
    if (std::exchange(_visible, visible) == visible || _renderable == Ref<IRenderable>()) return;
    auto& counts = Engine::Get<VisibleElements>().counts;
    const int count = counts[_renderable] += visible ? 1 : -1;
    if (count <= 0) counts.erase(_renderable);
    if (_renderable) _renderable->SetIsRendererVisible(count > 0);
}
