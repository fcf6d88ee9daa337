#pragma once

#include <string>

#include "engine/core/async/Task.h"
#include "framework/systems/Systems.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindow.h"

class ChestAnimation;

// The windows, as steps look at them and wait for them. T is a window's class or one of its interfaces.
namespace TutorialWindows {

template <class T>
Ref<T> Find() {
    const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>();
    return windows ? windows->GetWindowInstance<T>() : nullptr;
}

// It has finished showing, and has not begun to hide.
template <class T>
bool IsShown() {
    const auto* window = dynamic_cast<UIWindow*>(Find<T>().Get());
    return window && window->AnimationStatus() == UIAnimStatus::Shown;
}

template <class T>
Task<> Opened() {
    return WaitUntil(&IsShown<T>);
}

Ref<UIWindow> TopOf(UILayerEnum layer);
// The popup or dialog on top that is not on its way out, if any.
Ref<UIWindow> TopWindow();
// Whether a window drawn over that one is on the screen: one of a higher layer (an ad, a purchase's confirmation, a
// save conflict), or one of the SDK's own.
bool IsCovered(const UIWindow& window);

// Each ends when its HUD is shown. The bottom one comes without the clubs' tabs.
Task<> OpenTopHud(bool openObjectives);
Task<> OpenBottomHud();
Task<> OpenBothHuds();
// At once, and gives the camera back.
void CloseAll(bool includeHud = false);

// Dims the club and the HUD for as long as it is held; see TutorialElements::Lift.
Subscription Dim(bool blockTaps, std::string overlayName = {});

// A chest, a promotion or a new rank fills the screen.
bool IsCelebrating();
Task<> CelebrationsEnded();
Ref<ChestAnimation> OpenChest();

}  // namespace TutorialWindows
