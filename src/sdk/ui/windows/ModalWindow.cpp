/*
 * Locks the parent hierarchy when a show starts and unlocks it once the hide has succeeded. Enable
 * lets only the focused window past that lock.
 */
#include "sdk/ui/windows/ModalWindow.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/ui/Hierarchy.h"

namespace Helvanta::UI {

using namespace Internal;

DESCRIBE(ModalWindow) { type.Base<FocusableWindow>(); }

void ModalWindow::ExecuteShow(ShowArgs args) {
    Hierarchy* hierarchy = ParentHierarchy();
    // Precedes the base step, which requests focus. Calls already terminated or marked as an
    // override take no lock.
    if (hierarchy && !args->IsTerminated && !args->CausedCallOverride) hierarchy->Lock();
    FocusableWindow::ExecuteShow(args);
}

void ModalWindow::Enable(EnableArgs args) {
    if (const Hierarchy* hierarchy = ParentHierarchy()) {
        if (hierarchy->CurrentFocusedWindow() == this) {
            args->OverrideHierarchyLock = true;
        } else {
            // The refused arguments still go on to Window::Enable below.
            Refuse(*args, "Modal enable terminated, because it's not a top window in the focus queue'");
        }
    }
    Window::Enable(args);
}

void ModalWindow::HideSuccessful(HideArgs args) {
    // Fetched before the base call, so Unlock reaches the hierarchy the window had when its hide
    // ended.
    const Ref<Hierarchy> hierarchy = ParentHierarchy();
    FocusableWindow::HideSuccessful(args);
    if (hierarchy) hierarchy->Unlock();
}

}  // namespace Helvanta::UI
