/*
 * Registers commands for what the player sees: dialogs, frame rate, toasts, screen margins and the
 * variants of several windows. The variant commands hand the typed value to the system that owns
 * the variant, while the toggles read the present state and reverse it. Results that have no
 * visible effect, such as the safe area, go to the log.
 */
#include "config/variants/AssemblyPanelVersionSystem.h"
#include "config/variants/BoosterVersionSystem.h"
#include "config/variants/VipOfferVersionSystem.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/diagnostics/FpsCounterSystem.h"
#include "framework/systems/Systems.h"
#include "tools/cheats/Cheats.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/production/AssemblyLineWindow.h"
#include "windows/production/AssemblyWindowManagerElement.h"
#include "windows/production/panel/LevelUpgradeView.h"
#include "windows/toast/OpenToastCommand.h"

void Cheats::AddInterface(CommandGroup& commands) {
    commands.Add("CloseAllDialogs", [](bool includeHud) {
        // Before the game is ready the command does nothing and gives no message.
        if (Cheats::IsReady()) Systems::Get<CanvasUISystem>()->CloseAll(includeHud, false, true);
    });
    // Values outside the range are pulled to its ends: 0 becomes 1 and 120 becomes 60.
    commands.Add(
        "SetFPS", [](int fps) { Application::SetTargetFrameRate(std::clamp(fps, 1, 60)); }, "set fps range [1 <-> 60]");
    commands.Add("ToggleFpsCounter", [](bool enabled) { Systems::Get<FpsCounterSystem>()->ToggleFpsCounter(enabled); });
    commands.Add("Toast", [] { OpenToastCommand("test message").Execute(); });
    commands.Add("ToggleDeveloperMode", [] {
        // Taken by reference, so that the next line flips the shared flag and not a copy.
        bool& mode = CommonCheatsScript::DeveloperMode();
        mode = !mode;
        EngineLog::Info(fmt::format("Developer mode: {}", mode));
    });
    commands.Add("GetNotchInfo", [] {
        const Rect area = Screen::SafeArea();
        EngineLog::Info(
            fmt::format("Safe area: x {}, y {}, width {}, height {}", area.x, area.y, area.width, area.height));
    });
    // As the settings' two sliders do: 0 leaves the edge to the device, 1 keeps the most room there.
    commands.Add("SetNotchMargins", [](float top, float bottom) {
        CanvasUISystem::SetTopNotchSafeAreaSize(top);
        CanvasUISystem::SetBottomNotchSafeAreaSize(bottom);
    });
    commands.Add("SetVipWindowVersion",
                 [](VipOfferVersion version) { Systems::Get<VipOfferVersionSystem>()->SwitchMode(version); });
    commands.Add("SetAssemblyPanelVersion",
                 [](AssemblyPanelType version) { Systems::Get<AssemblyPanelVersionSystem>()->SwitchMode(version); });
    commands.Add("ToggleManagerView", [] {
        // No instance of the window means that there is nothing to toggle, and the command ends
        // silently.
        const Ref<LevelUpgradeView> window = Systems::Get<CanvasUISystem>()->GetWindowInstance<LevelUpgradeView>();
        if (!window) return;
        // The argument asks for inactive nodes too. The command itself may have hidden the
        // element, and a second call has to find it again to show it.
        const Ref<AssemblyWindowManagerElement> element =
            window->Node().GetComponentInChildren<AssemblyWindowManagerElement>(true);
        if (!element) return;
        // In an AssemblyLineWindow the element's own node is switched. In any other window it is
        // the parent node, so whatever else hangs below that parent goes with it.
        SceneObject& target = window.As<AssemblyLineWindow>() ? element->Node() : *element->Node().Parent();
        target.SetActive(!target.ActiveSelf());
    });
    commands.Add("SetBoosterVersion",
                 [](BoosterVersion version) { Systems::Get<BoosterVersionSystem>()->SwitchMode(version); });
}
