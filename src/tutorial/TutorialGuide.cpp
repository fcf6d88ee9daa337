/*
 * Answers questions about what the tutorial and the open windows want from the player, reading the
 * live systems at each call and keeping no state. A system that is absent counts as asking
 * nothing. NothingAsksThePlayer builds on the other queries, adding the window layers to them.
 */
#include "tutorial/TutorialGuide.h"

#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialArrow.h"
#include "tutorial/overlay/TutorialMessage.h"
#include "tutorial/overlay/TutorialNewLurvanPopup.h"
#include "tutorial/overlay/TutorialWindow.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/Layer.h"
#include "windows/startup/LoadingSplash.h"

bool TutorialGuide::IsRunning() {
    const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
    return tutorial && tutorial->RunningScenario();
}

std::vector<Vector2> TutorialGuide::ArrowTargets() {
    const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
    // Reads the existing arrow instead of calling CreateTutorialArrow, which would make one as a
    // side effect of asking.
    const Ref<TutorialArrow> arrow = tutorial ? tutorial->GetTutorialArrow() : nullptr;
    if (!arrow || !arrow->IsDisplayed()) return {};
    return {arrow->TargetOnScreen()};
}

bool TutorialGuide::WaitsForTap() {
    using namespace TutorialWindows;
    const Ref<TutorialMessage> message = Find<TutorialMessage>();
    const Ref<TutorialWindow> window = Find<TutorialWindow>();
    // The message and the window may be open without waiting for a tap, so they are asked; the
    // popup counts as soon as it is shown.
    return (message && message->WaitsForTap()) || (window && window->WaitsForTap()) ||
           IsShown<TutorialNewLurvanPopup>();
}

bool TutorialGuide::NothingAsksThePlayer() {
    if (const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>()) {
        for (const UILayerEnum layer :
             {UILayerEnum::Lock, UILayerEnum::Popups, UILayerEnum::Dialogs, UILayerEnum::TutorialMessages,
              UILayerEnum::DataConflict, UILayerEnum::LoadingOverlay})
            if (const Ref<Layer> windowsOf = windows->GetLayer(layer); windowsOf && windowsOf->WindowsCount() > 0)
                return false;
        // This layer cannot be judged by its window count, because the splash may be among its
        // windows.
        if (const Ref<Layer> loading = windows->GetLayer(UILayerEnum::Loading))
            for (const Ref<UIWindow>& window : loading->AllUIwindows())
                if (window && !dynamic_cast<const LoadingSplash*>(window.Get())) return false;
    }
    return !WaitsForTap() && ArrowTargets().empty();
}
