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
#include "ui/window/WindowCommands.h"

Task<> ScenarioStepGeneric::StartStepTasks() {
    const Task<> task = _scenarioTaskFunc();
    const ScopeExit stop([&] { task.Stop(); });
    co_await task;
}

Task<> ClickButtonStep::StartStepTasks() {
    TutorialMessageDisposableWrapper message;
    if (!_message.empty()) message.ShowInfoMessage(_message, _placement).Forget();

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
    TutorialWindows::CloseAll(_hud == Hud::None);
    if (_hud == Hud::Top) EventsManager::SendEvent(HideHudPartGameEvent{HUDVisibilityFlag::BottomFullHidden});

    const auto close = [] {
        if (const auto window = TutorialWindows::Find<TutorialWindow>()) CloseWindowCommand(window->Node()).Execute();
    };
    TutorialWindowData data;
    data.MilisecondsToUnlockInput = TutorialSettings::Get().tutorialWindowMillisecondsToUnlockInput;
    data.TextLocKey = _text;
    data.TapToCloseCallback = close;
    OpenWindowCommand<ITutorialWindow, TutorialWindowData>(std::move(data)).Execute();

    const ScopeExit closing(close);
    co_await WaitUntil([] { return !TutorialWindows::Find<TutorialWindow>(); });
}

Task<> WaitUntilObjectiveFinishedStep::StartStepTasks() {
    co_await TutorialWindows::OpenBottomHud();
    Systems::Get<CanvasUISystem>()->OpenTopHud();
    TutorialClub::AllowGestures(TutorialClub::AllButSwitchingSite);
    co_await WaitUntil([this] { return _waitForRewardClaim ? _objective->IsSettled() : _objective->IsCompleted(); });
}
