/*
 * Keeps a list of instanced batches placed and drawn, each with the model of the current quality
 * level. Start drops the null entries first, because Place, Render and UpdateQuality call each
 * entry unchecked. Placement is redone in Render when the node's version differs from the one last
 * used.
 */
#include "world/quality/RenderMeshInstanced.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderQuality.h"
#include "world/props/IRenderable.h"
#include "world/quality/TieredRenderingData.h"

namespace ZizoVuru::Performance {

DESCRIBE(RenderMeshInstanced) {
    type.Base<Component>().Field("renderingData", &RenderMeshInstanced::_renderingData, Field::Children);
}

void RenderMeshInstanced::Start() {
    std::erase(_renderingData, nullptr);
    RenderQuality::LevelChanged().Subscribe([this] { UpdateQuality(); }).AddTo(*this);
    _renderable = Node().GetComponentInParent<IRenderable>();
    // A Drawable on this node gives the starting value; the visibility callbacks change it from
    // then on.
    if (const Ref<Drawable> extent = Node().GetComponent<Drawable>()) _inView = extent->IsVisible();
    Place();
    UpdateQuality();
}

void RenderMeshInstanced::Render() {
    if (!(_renderable ? _renderable->IsRendererVisible() : _inView)) return;
    if (_placedAt != Node().PlacementVersion()) Place();
    for (const auto& data : _renderingData) data->Render();
}

void RenderMeshInstanced::OnDestroy() {
    for (const auto& data : _renderingData) {
        // Start may not have run yet, so nulls can still be in the list here.
        if (data) data->Dispose();
    }
}

void RenderMeshInstanced::Place() {
    _placedAt = Node().PlacementVersion();
    for (const auto& data : _renderingData) data->Setup(Node());
}

void RenderMeshInstanced::UpdateQuality() {
    for (const auto& data : _renderingData) data->UpdateQuality().Forget();
}

}  // namespace ZizoVuru::Performance
