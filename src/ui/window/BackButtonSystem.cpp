#include "ui/window/BackButtonSystem.h"

#include "engine/app/Application.h"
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

void PressBackButton(const UIWindow& window) {
    const Ref<Button> button = window.BackButton();
    if (window.AnimationStatus() != UIAnimStatus::Hiding && button && button->TargetGraphic().RaycastTarget())
        button->Click();
}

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
    if (!Input::KeyDown(KeyCode::Escape)) return;
    // The SDK's windows lie above the game's: while one has focus, the key is theirs.
    const Ref<Helvanta::UI::UIService> sdkWindows = Core::GetService<Helvanta::UI::UIService>();
    if (sdkWindows && (sdkWindows->GetCurrentFocusedWindow() || sdkWindows->TookBackKeyThisFrame())) return;
    HandleBackButton();
    Back();
}

void BackButtonSystem::HandleBackButton() {
    const Ref<UIWindow> window = TopOf(UILayerEnum::Popups, UILayerEnum::Dialogs);
    if (const Ref<UIWindow> urgent = TopOf(UILayerEnum::DataConflict, UILayerEnum::LoadingOverlay)) {
        PressBackButton(*urgent);
    } else if (const auto animations = Systems::Find<AnimationSystem>();
               animations && animations->IsPlayingChestAnimation()) {
        // The animation takes the key itself, and hides all but a popup.
        if (window && window->WindowLayer() == UILayerEnum::Popups) PressBackButton(*window);
    } else if (!IsInputLocked()) {
        window ? PressBackButton(*window) : AskWhetherToExit();
    }
}
