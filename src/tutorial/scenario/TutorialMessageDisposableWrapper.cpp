#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"

#include "engine/input/Input.h"
#include "framework/events/EventsManager.h"
#include "tutorial/TutorialSettings.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialArrow.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/localization/Localize.h"
#include "ui/window/BackButtonSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/boost/AdBoostPopup.h"
#include "windows/rank/RankWindow.h"
#include "windows/settings/LanguageWindow.h"
#include "windows/settings/SettingsWindow.h"
#include "windows/store/passes/SupremePassWindow.h"
#include "world/audio/BrintAudioSystem.h"

using TutorialWindows::Find;
using TutorialWindows::IsShown;

namespace {

bool IsInUserSettings() {
    return Find<IRankWindow>() || Find<SettingsWindow>() || Find<LanguageWindow>() || Find<SupremePassWindowBase>() ||
           Find<IAdBoostPopup>();
}

UIWindow& WindowOf(ITutorialMessage& message) { return dynamic_cast<UIWindow&>(message); }

void OpenMessage(const std::string& locKey, TutorialMessagePlacementEnum placement) {
    TutorialMessageData data;
    data.TutorialMessagePositionInterface = TutorialSettings::Get().tutorialMessagePosition;
    data.TextLocKey = locKey;
    data.TutorialMessagePositionEnum = placement;
    OpenWindowCommand<ITutorialMessage, TutorialMessageData>(std::move(data)).Execute();
}

// Anywhere: a player who is told to tap will not mind whether a button lies there. Only a tap made while the words
// were there to be read counts, so that the one that closes a window over them does not close them too.
Task<> NextTapOn(SharedFunction<bool()> seen) {
    auto began = std::make_shared<std::vector<int>>();
    return WaitUntil([seen, began] {
        bool tapped = false;
        for (const Touch& touch : Input::Touches()) {
            if (touch.phase == TouchPhase::Began && seen()) began->push_back(touch.fingerId);
            if (touch.IsOver() && std::erase(*began, touch.fingerId) > 0) tapped = tapped || seen();
        }
        return tapped;
    });
}

}  // namespace

TutorialMessageDisposableWrapper::~TutorialMessageDisposableWrapper() { CloseInfoMessage(); }

bool TutorialMessageDisposableWrapper::IsToBeSeen(const UIWindow& message, const Ref<UIWindow>& over) {
    // It cannot lie over what must be on top, and is not left under it either.
    if (IsInUserSettings() || TutorialWindows::IsCovered(message)) return false;
    const Ref<UIWindow> top = TutorialWindows::TopWindow();
    if (!top || top == over) return true;
    // A window that the lesson's arrow leads into is one the words are about too.
    const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
    const Ref<TutorialArrow> arrow = tutorial ? tutorial->GetTutorialArrow() : nullptr;
    if (arrow && arrow->LeadsInto(top->Name())) return true;
    // The arrow only comes into a window once it has come to rest, so one on its way in may still turn out to be
    // the lesson's: until then the words stay as they were, rather than blink off and on as each window opens.
    return top->AnimationStatus() == UIAnimStatus::Showing && message.IsOpen();
}

Task<> TutorialMessageDisposableWrapper::ShowInfoMessage(Words words, TutorialMessagePlacementEnum placement) {
    const Ref<BrintAudioSystem> audio = Systems::Get<BrintAudioSystem>();
    if (audio->CheckIfAudioAssetExists(tutorialShowSoundName)) audio->Play(tutorialShowSoundName);
    // What the message is put over now is what it speaks about: a window that comes over that later hides it.
    _over = TutorialWindows::TopWindow();
    _settingsGuard = Observables::EveryUpdate().Subscribe([this] {
        if (const auto message = Find<ITutorialMessage>()) message->SetVisible(IsToBeSeen(WindowOf(*message), _over));
    });
    _words = std::move(words);
    _languageChanges = EventsManager::AddListener<LanguageChangedGameEvent>([this] {
        if (const auto message = Held()) message->SetText(_words());
    });
    const std::string text = _words();

    // A message that the step before has just closed is still there, on its way out, and would take this text along.
    if (const auto open = Held(); open && WindowOf(*open).AnimationStatus() != UIAnimStatus::Hiding) {
        open->SetText(text);
        open->SetWorldPosition(placement);
    } else {
        OpenMessage(text, placement);
    }
    return WaitUntil([] { return IsShown<ITutorialMessage>() || !Find<ITutorialMessage>(); });
}

Task<> TutorialMessageDisposableWrapper::ShowUntilTap(Words words, TutorialMessagePlacementEnum placement,
                                                      bool closeOnChestAnimation) {
    co_await ShowInfoMessage(std::move(words), placement);
    co_await Delay(TutorialSettings::Get().SecondsToUnlockInput());
    if (const auto message = Held()) message->SetWaitsForTap(true);
    const auto seen = [this] {
        const Ref<ITutorialMessage> message = Held();
        return message && WindowOf(*message).IsOpen();
    };
    co_await WhenAny(NextTapOn(seen),
                     FirstValue(Observables::FromEvent(Systems::Get<BackButtonSystem>()->Back).Where(seen)),
                     WaitUntil([&] { return !Held() || (closeOnChestAnimation && TutorialWindows::IsCelebrating()); }));
    CloseInfoMessage();
}

void TutorialMessageDisposableWrapper::CloseInfoMessage() {
    const Ref<ITutorialMessage> message = Held();
    _settingsGuard.Dispose();
    _languageChanges.Dispose();
    if (!message) return;
    // Its own may still be waiting for the one before to go.
    Systems::Get<CanvasUISystem>()->GetLayer(WindowOf(*message).WindowLayer())->LayerUiVoModel().Clear();
    CloseWindowCommand(WindowOf(*message).Node()).Execute();
}

Ref<ITutorialMessage> TutorialMessageDisposableWrapper::Held() const {
    return _settingsGuard ? Find<ITutorialMessage>() : nullptr;
}

void TutorialMessageDisposableWrapper::SetText(Words words) {
    const Ref<ITutorialMessage> message = Held();
    if (!message) return;
    _words = std::move(words);
    message->SetText(_words());
}

void TutorialMessageDisposableWrapper::SetTitle(std::string_view locKey) {
    if (const auto message = Held()) message->SetTitle(locKey);
}

void TutorialMessageDisposableWrapper::EnableOverrideSorting(int group) {
    if (const auto message = Held()) message->EnableOverrideSorting(group);
}

void TutorialMessageDisposableWrapper::DisableOverrideSorting() {
    if (const auto message = Held()) message->DisableOverrideSorting();
}
