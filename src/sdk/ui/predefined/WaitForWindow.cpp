/*
 * Starts a show or hide on construction and lets a routine wait for it to end. The window comes
 * from a key or directly from the caller, and KeepWaiting and the task conversion test the same
 * condition.
 */
#include "sdk/ui/predefined/WaitForWindow.h"

#include "sdk/core/Core.h"
#include "sdk/ui/IUIService.h"

namespace Helvanta {

namespace {

// Null without a UI service, and also when the window found is not a UI::Window.
UI::Window* Find(const std::string& key) {
    const Ref<UI::IUIService> service = Core::GetService<UI::IUIService>();
    return service ? dynamic_cast<UI::Window*>(service->GetWindow(key)) : nullptr;
}

bool Showing(const Ref<UI::Window>& window) {
    // Not being visible is not enough: the show must also be running or queued. A refused show
    // therefore ends the wait instead of holding the routine forever.
    return window && !window->IsVisible() && (window->IsShowing() || window->IsRegisteredInShowQueue());
}

bool Hiding(const Ref<UI::Window>& window) {
    // The same rule for a hide: a window that stays up with no hide running or queued is not
    // waited for.
    return window && !window->IsHidden() && (window->IsHiding() || window->IsRegisteredInHideQueue());
}

}  // namespace

WaitForWindowShow::WaitForWindowShow(const std::string& windowKey) : window(Find(windowKey)) {
    if (window) window->Show();
}

WaitForWindowShow::WaitForWindowShow(UI::Window& shown) : window(&shown) { shown.Show(); }

bool WaitForWindowShow::KeepWaiting() const { return Showing(window); }

WaitForWindowShow::operator Task<>() const {
    // Captures a copy of the reference instead of this, so the task can outlive a temporary
    // waiter.
    return WaitWhile([window = window] { return Showing(window); });
}

WaitForWindowHide::WaitForWindowHide(const std::string& windowKey) : window(Find(windowKey)) {
    if (window) window->Hide();
}

WaitForWindowHide::WaitForWindowHide(UI::Window& hidden) : window(&hidden) { hidden.Hide(); }

bool WaitForWindowHide::KeepWaiting() const { return Hiding(window); }

WaitForWindowHide::operator Task<>() const {
    return WaitWhile([window = window] { return Hiding(window); });
}

}  // namespace Helvanta
