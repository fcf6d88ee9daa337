#pragma once

#include "engine/ui/pointer/PointerEvent.h"
#include "sdk/ui/windows/Window.h"

namespace Helvanta::UI {

// A window that takes focus: the focused one draws above the others of its layer, and a tap brings an unfocused one
// to the front.
class FocusableWindow : public Window, public IFocusable, public IPointerClickHandler {
    REFLECTED(FocusableWindow);

    bool IsFocused() const override { return _isFocused; }
    void Focus() override;
    void Unfocus() override;
    int HierarchyPower() const override { return 2; }
    int RenderLayer() const override { return 2; }
    int RenderOffset() const override { return _isFocused ? 1 : 0; }

    void OnPointerClick(PointerEvent& eventData) override;

protected:
    void ExecuteShow(Internal::ShowArgs args) override;
    void ExecuteHide(Internal::HideArgs args) override;
    void HideSuccessful(Internal::HideArgs args) override;

private:
    bool _isFocused = false;
};

// A focusable window outside the back history, which gives up focus as soon as its hide starts.
class FreeWindow : public FocusableWindow {
    REFLECTED(FreeWindow);

    using Window::Hide;
    void Hide(Internal::HideArgs args) override;
};

}  // namespace Helvanta::UI
