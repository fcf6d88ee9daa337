/*
 * Lends a pooled bubble to a tooltip handle and gives it back. Showing fetches the bubble, fills
 * it and starts it; hiding only begins the fade, at whose end the bubble calls Dispose to be
 * recycled.
 */
#include "ui/tooltips/Tooltip.h"

#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/systems/Systems.h"
#include "ui/screen/SafeAreaPortrait.h"
#include "ui/tooltips/TooltipObject.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindowContainer.h"

PooledTooltip::~PooledTooltip() { PooledTooltip::Dispose(); }

bool PooledTooltip::IsVisible() const { return _boundObject && _boundObject->IsVisible(); }

void PooledTooltip::Show(Vector2 position, UILayerEnum uiLayer) {
    Show(position, Systems::Get<CanvasUISystem>()->GetLayer(uiLayer)->LayerTransform());
}

void PooledTooltip::Show(Vector2 position, const Ref<SceneObject>& parent) {
    // A handle has one bubble at a time, and one that once failed to get a bubble never tries
    // again.
    if (_disposed || _boundObject) return;
    const Ref<SceneObject> bubble = ExtensionMethodsPoolManager::GetPoolObject(_prefab, parent);
    _disposed = !bubble;
    if (_disposed) return;

    _boundObject = bubble->GetComponent<TooltipObjectBase>();
    // Filled first, because Initialize measures the bubble to place it.
    Fill(*_boundObject);
    const Vector2 corner = SafeAreaPortrait::CanvasPosition();
    _boundObject->Initialize(*this, Rect::FromCorners(corner, corner + SafeAreaPortrait::CanvasSize()), position);
}

void PooledTooltip::Hide() {
    if (_boundObject) _boundObject->Hide();
}

void PooledTooltip::Dispose() {
    // Emptying the reference first makes a repeated call return early. Unbinding must come before
    // recycling, so that being switched off on the way to the pool does not ask for another
    // Dispose.
    const Ref<TooltipObjectBase> bubble = std::exchange(_boundObject, nullptr);
    if (!bubble) return;
    bubble->Unbind();
    ExtensionMethodsPoolManager::Recycle(bubble, _prefab);
}

Tooltip::Tooltip(std::string text, float time, const Template<TooltipObject>& tooltipPrefab)
    : PooledTooltip(
          time, Template<>(tooltipPrefab ? tooltipPrefab : UIWindowContainer::Current().GetPrefab<TooltipObject>())),
      Text(std::move(text)) {}

void Tooltip::Fill(TooltipObjectBase& bubble) const { dynamic_cast<TooltipObject&>(bubble).SetText(Text); }
