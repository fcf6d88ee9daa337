#pragma once

#include <map>

#include "ui/window/UIWindow.h"

// Lays one of several pictures over the screen. The tutorial opens it behind a button that it points at.
class HudOverlayView : public UIWindow {
    REFLECTED(HudOverlayView);

    // A name without an entry shows the default overlay.
    void SetOverlay(const std::string& overlayName, bool blockRaycast);

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<SceneObject> _defaultOverlay;
    std::map<std::string, Ref<SceneObject>> _overlayEntries;
};
