/*
 * Tells which windows are up, and opens, closes or dims them on behalf of the tutorial. The
 * queries read the windows' state at the moment of the call and store nothing, so an answer holds
 * only until a window moves. Functions that open a HUD start it first and then return a task to
 * wait on, while Dim returns a subscription that closes its overlay.
 */
#include "tutorial/guidance/TutorialWindows.h"

#include "engine/ui/Canvas.h"
#include "framework/events/EventsManager.h"
#include "sdk/core/Core.h"
#include "sdk/ui/IUIService.h"
#include "sdk/ui/windows/Window.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/scenario/TutorialTopHudWrapper.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/hud/bottom/IBottomHud.h"
#include "ui/hud/top/TopHudView.h"
#include "ui/window/WindowCommands.h"
#include "windows/chest/ChestAnimation.h"
#include "windows/dialogs/HudOverlayMediator.h"
#include "world/input/CameraSystem.h"

Ref<UIWindow> TutorialWindows::TopOf(UILayerEnum layer) {
    // Gives the top window even while it is hiding; TopWindow passes over such a window.
    return Systems::Get<CanvasUISystem>()->GetLayer(layer)->WindowOnTop();
}

Ref<UIWindow> TutorialWindows::TopWindow() {
    const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>();
    if (!windows) return nullptr;
    // Popups lie over dialogs.
    const auto staying = [](const Ref<UIWindow>& window) {
        return window && window->AnimationStatus() != UIAnimStatus::Hiding;
    };
    for (const UILayerEnum layer : {UILayerEnum::Popups, UILayerEnum::Dialogs}) {
        const Ref<Layer> windowsOf = windows->GetLayer(layer);
        const Ref<UIWindow> top = windowsOf->WindowOnTop();
        if (!top) continue;
        if (staying(top)) return top;
        // One on its way out may leave another under it.
        const std::vector<Ref<UIWindow>> open = windowsOf->AllUIwindows();
        // Searched from the back of the list, where the upper windows are taken to be: of A, B, C
        // with C hiding, B is returned. If all are hiding, the loop goes on to the next layer.
        if (const auto found = std::ranges::find_if(open.rbegin(), open.rend(), staying); found != open.rend())
            return *found;
    }
    return nullptr;
}

bool TutorialWindows::IsCovered(const UIWindow& window) {
    const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>();
    if (!windows) return false;
    const int order = window.GetCanvas().RootCanvas().SortingOrder();
    const bool above = std::ranges::any_of(windows->GetAllWindows(), [&](const Ref<UIWindow>& other) {
        // The order must be strictly higher: against a window at 10, another at 10 does not cover
        // it and one at 11 does. A window that is still hiding counts for as long as it is open.
        return other.Get() != &window && other->AnimationStatus() != UIAnimStatus::Hidden && other->IsOpen() &&
               other->GetCanvas().RootCanvas().SortingOrder() > order;
    });
    if (above) return true;
    const Ref<Helvanta::UI::IUIService> sdk = Core::GetService<Helvanta::UI::IUIService>();
    // For the SDK's windows no order is compared: one that is visible or being shown is enough.
    // Those that are not of the Window class fail the cast and are passed over.
    return sdk && std::ranges::any_of(sdk->GetWindows(), [](Helvanta::UI::IWindow* other) {
               const auto* shown = dynamic_cast<const Helvanta::UI::Window*>(other);
               return shown && (shown->IsVisible() || shown->IsShowing());
           });
}

Task<> TutorialWindows::OpenTopHud(bool openObjectives) { return TutorialTopHudWrapper::Open(openObjectives); }

Task<> TutorialWindows::OpenBottomHud() {
    Systems::Get<CanvasUISystem>()->OpenBottomHud();
    EventsManager::SendEvent(HideHudPartGameEvent{HUDVisibilityFlag::BottomExtraHidden});
    return Opened<IBottomHud>();
}

Task<> TutorialWindows::OpenBothHuds() {
    Systems::Get<CanvasUISystem>()->OpenTopHud();
    Systems::Get<CanvasUISystem>()->OpenBottomHud();
    // Both HUDs have been told to open before the wait begins, so neither waits for the other, and
    // the task ends when both are done.
    return WhenAll(Opened<ITopHudView>(), Opened<IBottomHud>());
}

void TutorialWindows::CloseAll(bool includeHud) {
    // Comes before any system is looked up, so a call made while the application quits touches
    // none of them.
    if (Systems::ApplicationIsQuitting()) return;
    if (const auto windows = Systems::Find<CanvasUISystem>()) windows->CloseAll(includeHud, false, true);
    // Does not depend on the step before: the camera is unlocked even where there is no window
    // system.
    if (const auto camera = Systems::Find<CameraSystem>()) camera->UnlockTransformPosition(true);
}

Subscription TutorialWindows::Dim(bool blockTaps, std::string overlayName) {
    HudOverlayMediatorData data;
    data.OverlayName = std::move(overlayName);
    data.BlockRaycast = blockTaps;
    // The one flag decides both whether the overlay blocks raycasts and whether input is paused.
    OpenWindowCommand<HudOverlayView, HudOverlayMediatorData>(std::move(data), {.pauseInput = blockTaps}).Execute();
    return Subscription([] {
        // Looked up by type when the subscription ends, so an overlay that has been closed by then
        // is simply passed over. The overlay's name plays no part in the search.
        if (const auto overlay = Find<HudOverlayView>()) CloseWindowCommand(overlay->Node()).Execute();
    });
}

bool TutorialWindows::IsCelebrating() { return Systems::Get<AnimationSystem>()->IsPlayingChestAnimation(); }

// Passes the function and not its result, so that the state is asked again during the wait.
Task<> TutorialWindows::CelebrationsEnded() { return WaitWhile(&IsCelebrating); }

Ref<ChestAnimation> TutorialWindows::OpenChest() {
    const Ref<Layer> popups = Systems::Get<CanvasUISystem>()->GetLayer(UILayerEnum::Popups);
    // Searches below the popup layer's transform and not in its list of windows.
    return popups->LayerTransform()->GetComponentInChildren<ChestAnimation>();
}
