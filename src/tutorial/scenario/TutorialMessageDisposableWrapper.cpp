#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"

#include "framework/settings/GameSettings.h"
#include "tutorial/TutorialSettings.h"
#include "tutorial/scenario/AScenarioStep.h"
#include "ui/window/WindowCommands.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

// By name, as their templates have it.
constexpr std::string_view WindowsThatHideTheMessage[] = {"RankWindow", "SettingsWindow", "LanguageWindow",
                                                          "SupremePassWindow", "AdBoostPopup"};

Ref<ITutorialMessage> OpenMessage() {
    const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>();
    return windows ? windows->GetWindowInstance<ITutorialMessage>() : nullptr;
}

bool IsShown(std::string_view name) {
    const Ref<UIWindow> window = Systems::Get<CanvasUISystem>()->GetWindowInstance(name);
    return window && window->AnimationStatus() != UIAnimStatus::Hidden;
}

void CheckAndDisableInUserSettings() {
    if (const auto message = OpenMessage())
        message->SetVisible(std::ranges::none_of(WindowsThatHideTheMessage, IsShown));
}

UIWindow& WindowOf(ITutorialMessage& message) { return dynamic_cast<UIWindow&>(message); }

}  // namespace

Task<> TutorialMessageDisposableWrapper::ShowInfoMessage(std::string locKey, TutorialMessagePlacementEnum placement) {
    const Ref<BrintAudioSystem> audio = Systems::Get<BrintAudioSystem>();
    if (audio->CheckIfAudioAssetExists(tutorialShowSoundName)) audio->Play(tutorialShowSoundName);

    // A message that the step before has just closed is still there, on its way out, and would take this text along.
    if (const auto open = OpenMessage(); !open || WindowOf(*open).AnimationStatus() == UIAnimStatus::Hiding) {
        const auto data = std::make_shared<TutorialMessageData>();
        data->TutorialMessagePositionInterface = GameSettings::GetSetting<TutorialSettings>()->tutorialMessagePosition;
        data->TextLocKey = locKey;
        data->TutorialMessagePositionEnum = placement;
        OpenWindowCommand<ITutorialMessage, TutorialMessageData>(data).Execute();

        _opening = {};
        if (co_await AScenarioStep::AwaitWindowOpened<ITutorialMessage>()
                .WithCancellation(_opening.Token())
                .SuppressCancellation())
            co_return;
        _settingsGuard = Observables::EveryUpdate().Subscribe(&CheckAndDisableInUserSettings);
    }
    OpenMessage()->SetText(locKey);
    OpenMessage()->SetWorldPosition(placement);
}

void TutorialMessageDisposableWrapper::CloseInfoMessage() {
    _opening.Cancel();
    _settingsGuard.Dispose();
    if (const auto message = OpenMessage()) CloseWindowCommand(WindowOf(*message).Node()).Execute();
}

void TutorialMessageDisposableWrapper::SetTitle(std::string_view locKey) {
    if (const auto message = OpenMessage()) message->SetTitle(locKey);
}

void TutorialMessageDisposableWrapper::EnableOverrideSorting(int group) {
    if (const auto message = OpenMessage()) message->EnableOverrideSorting(group);
}

void TutorialMessageDisposableWrapper::DisableOverrideSorting() {
    if (const auto message = OpenMessage()) message->DisableOverrideSorting();
}
