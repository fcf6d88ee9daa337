/*
 * Turns a press of the window's button into its Ok event.
 */
#include "windows/startup/IDFAWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"

DESCRIBE(IDFAWindow) { type.Base<UIWindow>().Field("_continue", &IDFAWindow::_continue); }

void IDFAWindow::AddListeners() {
    OnClick(_continue, [this] { Ok(); });
}
