/*
 * Runs the handlers of a window call and makes sure that terminating it runs the failure handlers
 * only once.
 */
#include "sdk/ui/windows/UICallArgs.h"

namespace Helvanta::UI::Internal {

void CallbackList::Invoke() {
    for (const std::function<void()>& handler : std::exchange(_handlers, {})) handler();
}

void UICallArgs::Terminate() {
    // Tests the private flag because IsTerminated is public and may be set without the handlers
    // having run.
    if (_wasTerminated) return;
    _wasTerminated = true;
    IsTerminated = true;
    OnFailCallback();
}

void UICallArgs::OnFailCallback() { FailCallback.Invoke(); }
void UICallArgs::OnSuccessCallback() { SuccessCallback.Invoke(); }

}  // namespace Helvanta::UI::Internal
