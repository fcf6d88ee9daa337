#pragma once

#include "sdk/ui/windows/ModalWindow.h"

namespace Helvanta::UI {

// Other SDK services find the predefined windows by what they are rather than by key.
class IActivityWindow {
public:
    virtual ~IActivityWindow() = default;
};

namespace PredefinedWindows {

// The full-screen blocker shown while a long operation runs: above every other window, past the queue, and deaf to
// the back key.
class ActivityWindow : public ModalWindow, public IActivityWindow, public IBackRequestHandler {
    REFLECTED(ActivityWindow);

    static constexpr int RenderingLayer = 1073741823;
    int RenderLayer() const override { return RenderingLayer; }

    using ModalWindow::Show;
    void Show(Internal::ShowArgs args) override;
    void ProcessBackRequest() override;
};

}  // namespace PredefinedWindows

namespace DefinedWindows {

class ActivityWindow : public PredefinedWindows::ActivityWindow {
    REFLECTED(ActivityWindow);
};

}  // namespace DefinedWindows
}  // namespace Helvanta::UI
