/*
 * Adapts the window calls for overlays: useQueue decides whether shows and hides are queued, and
 * an OverModal window is exempt from the UI lock.
 */
#include "sdk/ui/windows/HudWindow.h"

#include "engine/core/reflection/Describe.h"

namespace Helvanta::UI {

using namespace Internal;

DESCRIBE(HudWindow) {
    type.Base<Window>()
        .Field("hudLayer", &HudWindow::hudLayer)
        .Field("renderOffset", &HudWindow::renderOffset)
        .Field("useQueue", &HudWindow::useQueue);
}

void HudWindow::Show(ShowArgs args) {
    // Replaces any value the caller set; Hide does the same.
    args->SkipQueue = !useQueue;
    Window::Show(args);
}

void HudWindow::Hide(HideArgs args) {
    args->SkipQueue = !useQueue;
    Window::Hide(args);
}

void HudWindow::Enable(EnableArgs args) {
    if (hudLayer == HudLayer::OverModal) args->OverrideHierarchyLock = true;
    Window::Enable(args);
}

void HudWindow::Disable(DisableArgs args) {
    // Refuses the lock's disable, which runs the failure handlers and leaves the window enabled.
    // Manual and history calls still disable it.
    if (args->CallType == EnableCallType::UiLock && hudLayer == HudLayer::OverModal) return args->Terminate();
    if (args->IsTerminated) return;
    _isEnabled = false;
    OnElementDisabled();
}

}  // namespace Helvanta::UI
