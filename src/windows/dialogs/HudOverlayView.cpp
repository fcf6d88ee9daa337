/*
 * Switches on one overlay by its name and sets whether the window's canvas group blocks raycasts.
 */
#include "windows/dialogs/HudOverlayView.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/CanvasGroup.h"

DESCRIBE(HudOverlayView) {
    type.Base<UIWindow>()
        .Field("canvasGroup", &HudOverlayView::_canvasGroup)
        .Field("defaultOverlay", &HudOverlayView::_defaultOverlay)
        .Field("overlayEntries", &HudOverlayView::_overlayEntries);
}

void HudOverlayView::SetOverlay(const std::string& overlayName, bool blockRaycast) {
    // All go off first, so that a second call does not leave the former overlay beside the new
    // one.
    _defaultOverlay->SetActive(false);
    for (const auto& [name, overlay] : _overlayEntries) overlay->SetActive(false);
    _canvasGroup->SetBlocksRaycasts(blockRaycast);
    // Unlike operator[], find adds no empty entry for an unknown name.
    const auto entry = _overlayEntries.find(overlayName);
    (entry == _overlayEntries.end() ? _defaultOverlay : entry->second)->SetActive(true);
}
