/*
 * Ties focus to showing, hiding and tapping a window. These paths ask the parent hierarchy to
 * change focus, while Focus and Unfocus only update this window's flag and notify. A hide gives up
 * focus at its start or on its success, as unfocusAtStart says.
 */
#include "sdk/ui/windows/FocusableWindow.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/ui/Hierarchy.h"

namespace Helvanta::UI {

using namespace Internal;

DESCRIBE(FocusableWindow) { type.Base<Window>(); }
DESCRIBE(FreeWindow) { type.Base<FocusableWindow>(); }

void FocusableWindow::Focus() {
    LogElementEvent("Focus requested");
    if (_isFocused) return;
    // Changed before the notification, so that handlers already see the new state and render
    // offset.
    _isFocused = true;
    Focused();
    LogElementEvent("Focused");
}

void FocusableWindow::Unfocus() {
    LogElementEvent("Un-focus requested");
    if (!_isFocused) return;
    _isFocused = false;
    Unfocused();
    LogElementEvent("Unfocused");
}

void FocusableWindow::ExecuteShow(ShowArgs args) {
    if (Hierarchy* hierarchy = ParentHierarchy(); hierarchy && !_isFocused) hierarchy->Focus(*this);
    Window::ExecuteShow(args);
}

void FocusableWindow::ExecuteHide(HideArgs args) {
    if (Hierarchy* hierarchy = ParentHierarchy(); hierarchy && args->unfocusAtStart) hierarchy->Unfocus(*this);
    Window::ExecuteHide(args);
}

void FocusableWindow::HideSuccessful(HideArgs args) {
    // The opposite test to the one in ExecuteHide, so a hide asks for unfocus once. The flag must
    // not change between the two steps.
    if (Hierarchy* hierarchy = ParentHierarchy(); hierarchy && !args->unfocusAtStart) hierarchy->Unfocus(*this);
    Window::HideSuccessful(args);
}

void FocusableWindow::OnPointerClick(PointerEvent&) {
    Hierarchy* hierarchy = ParentHierarchy();
    // Taps during a transition or on a disabled window do not move focus.
    if (!hierarchy || _isFocused || IsShowing() || IsHiding() || !IsEnabled()) return;
    hierarchy->Focus(*this);
    // Follows the focus change, because RenderOffset depends on it.
    hierarchy->UpdateRenderQueue(*this);
}

void FreeWindow::Hide(HideArgs args) {
    // Overrides the caller's choice and must precede the base call, which carries the arguments on
    // to ExecuteHide.
    args->unfocusAtStart = true;
    Window::Hide(args);
}

}  // namespace Helvanta::UI
