/*
 * Finds each predefined window by its interface through the UI service. Nothing is cached, so each
 * call reflects what the service returns at that moment.
 */
#include "sdk/ui/predefined/PredefinedWindows.h"

#include "sdk/core/Core.h"
#include "sdk/ui/IUIService.h"
#include "sdk/ui/predefined/ActivityWindow.h"
#include "sdk/ui/predefined/LoadingWindow.h"
#include "sdk/ui/predefined/MessageDialog.h"

namespace Helvanta::UI::Internal {

namespace {

template <class T>
T* First() {
    const Ref<IUIService> service = Core::GetService<IUIService>();
    return service ? service->GetWindow<T>() : nullptr;
}

}  // namespace

ILoadingWindow* PredefinedWindows::LoadingWindow() const { return First<ILoadingWindow>(); }
IMessageDialogWindow* PredefinedWindows::MessageDialogWindow() const { return First<IMessageDialogWindow>(); }
IActivityWindow* PredefinedWindows::ActivityWindow() const { return First<IActivityWindow>(); }
IMessageDialog* PredefinedWindows::MessageDialog() const {
    // Derived from the dialog window instead of searched for separately: null when there is none,
    // or when the one found does not implement IMessageDialog.
    return dynamic_cast<IMessageDialog*>(MessageDialogWindow());
}

}  // namespace Helvanta::UI::Internal
