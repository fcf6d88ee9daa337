/*
 * A modal that skips the show queue and swallows back requests, which are only logged and never
 * close it.
 */
#include "sdk/ui/predefined/ActivityWindow.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::UI::PredefinedWindows {

DESCRIBE(ActivityWindow) { type.Base<ModalWindow>(); }

void ActivityWindow::Show(Internal::ShowArgs args) {
    // Set before the base call, which reads the same shared arguments; a caller's own value is
    // overwritten.
    args->SkipQueue = true;
    ModalWindow::Show(args);
}

void ActivityWindow::ProcessBackRequest() { Log::Info("ActivityWindow is blocking back requests during an activity."); }

}  // namespace Helvanta::UI::PredefinedWindows

namespace Helvanta::UI::DefinedWindows {
DESCRIBE(ActivityWindow) { type.Base<PredefinedWindows::ActivityWindow>(); }
}  // namespace Helvanta::UI::DefinedWindows
