#pragma once

#include "sdk/ui/windows/FocusableWindow.h"

namespace Helvanta::UI {

// A dialog that locks everything below it: while one is shown, every other visible window is disabled.
class ModalWindow : public FocusableWindow {
    REFLECTED(ModalWindow);

    int HierarchyPower() const override { return 4; }
    int RenderLayer() const override { return 4; }

    using Window::Enable;
    void Enable(Internal::EnableArgs args) override;

protected:
    void ExecuteShow(Internal::ShowArgs args) override;
    void HideSuccessful(Internal::HideArgs args) override;
};

}  // namespace Helvanta::UI
