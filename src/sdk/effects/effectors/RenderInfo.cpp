/*
 * Gives canvas groups, graphics and renderers the same colour, alpha and material calls, each
 * mapped to what that component can do. For picks the adapter, and callers then work through the
 * base class. Requests a component cannot serve are logged and otherwise have no effect. The
 * adapters test their component reference before each use, so calls on a component that is gone do
 * nothing or return a fallback.
 */
#include "sdk/effects/effectors/RenderInfo.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/Drawable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Effects::Internal {

std::unique_ptr<RenderInfo> RenderInfo::For(const SceneObject& object) {
    // The order decides when an object carries several of these: with both a canvas group and a
    // graphic, the group is faded and the graphic's own colour stays untouched.
    if (CanvasGroup* group = object.RawComponent<CanvasGroup>()) return std::make_unique<CanvasGroupRenderInfo>(*group);
    if (Graphic* graphic = object.RawComponent<Graphic>()) return std::make_unique<GraphicRenderInfo>(*graphic);
    if (Drawable* renderer = object.RawComponent<Drawable>()) return std::make_unique<RendererRenderInfo>(renderer);
    return nullptr;
}

// A canvas group has only an alpha.

void CanvasGroupRenderInfo::SetColor(Color color) {
    Helvanta::Log::ErrorFormat("Can't set color {0} for Canvas Group", color.ToHex(true));
}
float CanvasGroupRenderInfo::Alpha() const { return _group ? _group->Alpha() : 0; }
void CanvasGroupRenderInfo::SetAlpha(float alpha) {
    if (_group) _group->SetAlpha(alpha);
}
void CanvasGroupRenderInfo::SetMaterialPropertyBlock(const MaterialPropertyBlock&) {
    Helvanta::Log::Error("CanvasGroup does not support batched rendering with property blocks");
}
MaterialPropertyBlock CanvasGroupRenderInfo::GetMaterialPropertyBlock() {
    Helvanta::Log::Error("CanvasGroup does not support batched rendering with property blocks");
    return {};
}
::Material* CanvasGroupRenderInfo::GetRenderingMaterial() {
    Helvanta::Log::Error("Canvas Group does not support material sharing!");
    // Emptied on each call, so changes made through a pointer from an earlier call are dropped.
    // The pointer lives as long as this adapter.
    _empty = {};
    return &_empty;
}
void CanvasGroupRenderInfo::Disable() { Helvanta::Log::Warning("Could not disable renderer of CanvasGroup"); }
void CanvasGroupRenderInfo::Enable() { Helvanta::Log::Warning("Could not enable renderer of CanvasGroup"); }

// A graphic of the interface

Color GraphicRenderInfo::GetColor() const { return _graphic ? _graphic->GetColor() : Color(); }
void GraphicRenderInfo::SetColor(Color color) {
    if (_graphic) _graphic->SetColor(color);
}
// Red, green and blue are read back from the graphic first, so only the alpha changes.
void GraphicRenderInfo::SetAlpha(float alpha) { SetColor(GetColor().WithAlpha(alpha)); }
void GraphicRenderInfo::SetMaterialPropertyBlock(const MaterialPropertyBlock&) {
    EngineLog::Error("Ui renderers does not support batched rendering with property blocks");
}
MaterialPropertyBlock GraphicRenderInfo::GetMaterialPropertyBlock() {
    EngineLog::Error("Ui renderers does not support batched rendering with property blocks");
    return {};
}
::Material* GraphicRenderInfo::GetRenderingMaterial() {
    // A snapshot of the graphic's colour in the adapter's own material: writing to the returned
    // material does not recolour the graphic.
    _material.color = GetColor();
    return &_material;
}
void GraphicRenderInfo::Disable() {
    if (_graphic) _graphic->SetEnabled(false);
}
void GraphicRenderInfo::Enable() {
    if (_graphic) _graphic->SetEnabled(true);
}

// A renderer in the world

RendererRenderInfo::RendererRenderInfo(Drawable* renderer) : _renderer(renderer) {
    // For tests the pointer before it gets here, so this check serves direct callers. It must
    // precede the next line, which dereferences the pointer.
    if (!renderer) throw std::invalid_argument("Given game object does not contain a valid Renderer! (go)");
    // Starts from the renderer's present material, so the first SetAlpha keeps its colour and
    // other values.
    PropertyBlock = renderer->GetMaterial();
}

Color RendererRenderInfo::GetColor() const { return _renderer ? _renderer->GetMaterial().color : Color(); }
void RendererRenderInfo::SetColor(Color color) {
    // The whole block is pushed, not just the colour, so material values set on the renderer by
    // others since construction are overwritten.
    PropertyBlock.color = color;
    SetMaterialPropertyBlock(PropertyBlock);
}
// Answers from the block, while GetColor asks the renderer; the two can differ after the material
// was changed elsewhere.
float RendererRenderInfo::Alpha() const { return PropertyBlock.color.a; }
void RendererRenderInfo::SetAlpha(float alpha) {
    PropertyBlock.color.a = alpha;
    SetMaterialPropertyBlock(PropertyBlock);
}
void RendererRenderInfo::SetMaterialPropertyBlock(const MaterialPropertyBlock& block) {
    // Hands over the given block only; PropertyBlock keeps its values, and the next SetColor or
    // SetAlpha pushes those.
    if (_renderer) _renderer->SetMaterial(block);
}
::Material* RendererRenderInfo::GetRenderingMaterial() { return _renderer ? &_renderer->GetMaterial() : nullptr; }
void RendererRenderInfo::Disable() {
    if (_renderer) _renderer->SetEnabled(false);
}
void RendererRenderInfo::Enable() {
    if (_renderer) _renderer->SetEnabled(true);
}

}  // namespace Helvanta::Effects::Internal
