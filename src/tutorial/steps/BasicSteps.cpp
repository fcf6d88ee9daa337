/*
 * Runs the general-purpose tutorial steps as coroutines that set up what the player sees and may
 * do, then suspend until a click, a tap or a condition ends them. Messages and arrows are locals
 * of the coroutine, so they last exactly as long as its frame. Gestures and HUD changes go through
 * shared tutorial state and are not put back here, so the next step starts from whatever the last
 * one left.
 */
#include "tutorial/steps/BasicSteps.h"

#include "engine/ui/controls/Button.h"
#include "framework/events/EventsManager.h"
#include "rewards/objectives/Objective.h"
#include "tutorial/guidance/Pointing.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialWindow.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"
#include "ui/localization/Localize.h"
#include "ui/window/WindowCommands.h"

Task<> ScenarioStepGeneric::StartStepTasks() {
    const Task<> task = _scenarioTaskFunc();
    // The guard runs however this frame is left, so the inner task does not run on when the step
    // is stopped halfway.
    const ScopeExit stop([&] { task.Stop(); });
    co_await task;
}

Task<> ClickButtonStep::StartStepTasks() {
    TutorialMessageDisposableWrapper message;
    if (!_message.empty()) message.ShowInfoMessage(_message, _placement).Forget();

    // The button may not be registered yet, and the next line dereferences the lookup, so the wait
    // has to come first.
    co_await WaitUntil([this] { return TutorialElements::Find(_buttonId) != nullptr; });
    const Ref<Button> button = TutorialElements::Find(_buttonId)->GetComponentInChildren<Button>(true);
    TutorialClub::AllowGestures(TutorialClub::UsualGestures);
    const Subscription arrow = PointAt(_buttonId, _arrow);
    co_await NextValue(button->OnClick());
}

Task<> TapToCloseTutorialMessageStep::StartStepTasks() {
    TutorialMessageDisposableWrapper message;
    co_await message.ShowUntilTap(_message, _placement, _closeOnChestAnimation);
}

Task<> TutorialFulscreenWindowStep::StartStepTasks() {
    TutorialClub::AllowGestures(KeyFunction::None);
    if (_closeOther) TutorialWindows::CloseAll(true);
    if (_closeBottom) EventsManager::SendEvent(HideHudPartGameEvent{HUDVisibilityFlag::BottomFullHidden});

    // Shared, because the window keeps the callback and may call it after this frame has gone.
    const auto tapped = std::make_shared<bool>(false);
    TutorialWindowData data;
    data.MilisecondsToUnlockInput = TutorialSettings::Get().tutorialWindowMillisecondsToUnlockInput;
    // A bare key keeps to the language that the player chooses while the window is up.
    data.TextLocKey = _textParams.Empty() ? _text : Localize::Text(_text, _textParams);
    data.TapToCloseCallback = [tapped] { *tapped = true; };
    OpenWindowCommand<ITutorialWindow, TutorialWindowData>(std::move(data)).Execute();
    co_await WaitUntil([tapped] { return *tapped; });

    const Ref<TutorialWindow> window = TutorialWindows::Find<TutorialWindow>();
    if (!window) co_return;
    CloseWindowCommand(window->Node()).Execute();
    // Either ends the wait: the window destroyed, or its hiding animation finished.
    co_await WaitUntil([window] { return !window || window->AnimationStatus() == UIAnimStatus::Hidden; });
}

void TutorialFulscreenWindowStep::Dispose() {
    if (Systems::ApplicationIsQuitting()) return;
    if (const auto window = TutorialWindows::Find<TutorialWindow>()) CloseWindowCommand(window->Node()).Execute();
}

Task<> WaitUntilObjectiveFinishedStep::StartStepTasks() {
    co_await TutorialWindows::OpenBottomHud();
    Systems::Get<CanvasUISystem>()->OpenTopHud();
    TutorialClub::AllowGestures(TutorialClub::AllButSwitchingSite);
    // Completion comes before the claim, so with the flag set the step lasts on until the
    // objective is settled.
    co_await WaitUntil([this] { return _waitForRewardClaim ? _objective->IsSettled() : _objective->IsCompleted(); });
}
