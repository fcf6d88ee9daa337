#pragma once

#include "engine/core/reflection/Enum.h"
#include "sdk/ui/windows/Window.h"

namespace Helvanta::UI {

enum class HudLayer { Default, OverStandard, OverModal };
DESCRIBE_ENUM(HudLayer, Default, OverStandard, OverModal);

// An overlay that never takes focus and by default bypasses the queue. OverModal stays usable above modal windows.
class HudWindow : public Window {
    REFLECTED(HudWindow);

    int HierarchyPower() const override { return 1; }
    int RenderLayer() const override { return 2 * static_cast<int>(hudLayer) + 1; }
    int RenderOffset() const override { return renderOffset; }

    using Window::Disable;
    using Window::Enable;
    using Window::Hide;
    using Window::Show;
    void Show(Internal::ShowArgs args) override;
    void Hide(Internal::HideArgs args) override;
    void Enable(Internal::EnableArgs args) override;
    void Disable(Internal::DisableArgs args) override;

    HudLayer hudLayer = HudLayer::Default;
    int renderOffset = 0;
    bool useQueue = false;
};

}  // namespace Helvanta::UI
