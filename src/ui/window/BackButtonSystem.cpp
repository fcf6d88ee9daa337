#include "ui/window/BackButtonSystem.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Button.h"
#include "framework/systems/Systems.h"
#include "sdk/core/Core.h"
#include "sdk/ui/UIService.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/YesNoPopupMediator.h"
#include "world/input/InputSystem.h"

namespace {

Ref<UIWindow> TopOf(UILayerEnum first, UILayerEnum second) {
    for (const UILayerEnum name : {first, second}) {
        const Ref<Layer> layer = Systems::Get<CanvasUISystem>()->GetLayer(name);
        if (layer && layer->WindowOnTop()) return layer->WindowOnTop();
    }
    return {};
}

bool IsInputLocked() {
    const Ref<InputSystem> input = Systems::Find<InputSystem>();
    return (input && !input->IsFunctionKeyUnlocked(KeyFunction::Raycast)) ||
           TopOf(UILayerEnum::Lock, UILayerEnum::Loading);
}

// A window that is hiding has been left already; one that is still showing, or whose button is not yet live, may
// take the press a moment later.
bool PressBackButton(const UIWindow& window) {
    const Ref<Button> button = window.BackButton();
    if (window.AnimationStatus() == UIAnimStatus::Hiding) return true;
    if (window.AnimationStatus() == UIAnimStatus::Showing || !button || !button->TargetGraphic().RaycastTarget())
        return !button;
    button->Click();
    return true;
}

// How long a press waits for a window that is on its way in.
constexpr double HeldSeconds = 0.6;

void AskWhetherToExit() {
    YesNoPopupData question;
    question.TitleKey = "native_popup_exit_game";
    question.TextTranslationKey = "native_popup_exit_question";
    question.LeftKey = "yes";
    question.LeftColor = YesNoPopupButtonColors::Red;
    question.LeftClickHandler = &Application::Quit;
    question.RightKey = "no";
    question.RightColor = YesNoPopupButtonColors::Green;
    OpenWindowCommand<YesNoPopup, YesNoPopupData>(question).Execute();
}

}  // namespace

DESCRIBE(BackButtonSystem) { type.Base<UpdatedSystem>(); }

void BackButtonSystem::UpdateSystem() {
    const bool pressed = Input::KeyDown(KeyCode::Escape);
    // The SDK's windows lie above the game's: while one has focus, the key is theirs.
    const Ref<Helvanta::UI::UIService> sdkWindows = Core::GetService<Helvanta::UI::UIService>();
    if (pressed && sdkWindows && (sdkWindows->GetCurrentFocusedWindow() || sdkWindows->TookBackKeyThisFrame())) {
        _heldSince.reset();
        return;
    }
    if (pressed) _heldSince = Time::RealTime();
    if (_heldSince && (HandleBackButton() || Time::RealTime() - *_heldSince > HeldSeconds)) _heldSince.reset();
    if (pressed) Back();
}

bool BackButtonSystem::HandleBackButton() {
    const Ref<UIWindow> window = TopOf(UILayerEnum::Popups, UILayerEnum::Dialogs);
    if (const Ref<UIWindow> urgent = TopOf(UILayerEnum::DataConflict, UILayerEnum::LoadingOverlay))
        return PressBackButton(*urgent);
    if (const auto animations = Systems::Find<AnimationSystem>(); animations && animations->IsPlayingChestAnimation()) {
        // The animation takes the key itself, and hides all but a popup.
        return !window || window->WindowLayer() != UILayerEnum::Popups || PressBackButton(*window);
    }
    if (IsInputLocked()) return !window || window->AnimationStatus() != UIAnimStatus::Showing;
    if (!window) {
        AskWhetherToExit();
        return true;
    }
    return PressBackButton(*window);
}
