/*
 * Shows two of the SDK's predefined windows through its UI service. Where the service or the
 * window is absent, an opener returns quietly and the screen stays as it was.
 */
#include "playtest/gallery/Gallery.h"
#include "sdk/core/Core.h"
#include "sdk/ui/IUIService.h"
#include "sdk/ui/predefined/LoadingWindow.h"
#include "sdk/ui/predefined/MessageDialog.h"
#include "sdk/ui/predefined/PredefinedWindows.h"

// The SDK's own message dialog, over whatever the game shows.
GALLERY_OPENER(SdkMessageDialog) {
    const Ref<Helvanta::UI::IUIService> ui = Core::GetService<Helvanta::UI::IUIService>();
    if (auto* dialog = ui ? ui->PredefinedWindows()->MessageDialogWindow() : nullptr)
        dialog->Show(Gallery::Phrase("Leave the club?", "¿Salir del club?"),
                     Gallery::Phrase("Your dancers keep earning while you are away.",
                                     "Tus bailarines siguen ganando mientras no estás."),
                     {Gallery::Phrase("Stay", "Quedarse"), Gallery::Phrase("Leave", "Salir")});
}

// The SDK's loading window, two thirds of the way.
GALLERY_OPENER(SdkLoadingWindow) {
    const Ref<Helvanta::UI::IUIService> ui = Core::GetService<Helvanta::UI::IUIService>();
    Helvanta::UI::ILoadingWindow* loading = ui ? ui->PredefinedWindows()->LoadingWindow() : nullptr;
    if (!loading) return;
    // Set before the window is shown, so that it does not appear with an older progress.
    loading->SetLoadingProgress(0.66f);
    // Show is called through the window base class. An implementation that is not a Window keeps
    // the progress but is not shown.
    if (auto* window = dynamic_cast<Helvanta::UI::Window*>(loading)) window->Show();
}
