/*
 * Describes the licence window for reflection, with its close button as the one field.
 */
#include "windows/settings/LicenseWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"

DESCRIBE(LicenseWindow) { type.Base<UIWindow>().Field("_close", &LicenseWindow::_close); }
