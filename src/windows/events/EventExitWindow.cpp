/*
 * Shows how long an event still lasts and lets the player leave it for the main company. The
 * mediator hands over the event's instance and the company's name, after which the window
 * refreshes the time on its own at an interval. A click on the exit button reaches
 * ReturnToMainCompany through ExitEventClick.
 */
#include "windows/events/EventExitWindow.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"
#include "events/company/TimedEventCompanyInstance.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"

// Also the button action of the notice for a finished event, in EventNotices.
void ReturnToMainCompany() {
    Systems::Get<GameFlowSystem>()->LoadGameplay(
        GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate(), true);
}

DESCRIBE(EventExitWindow) {
    type.Base<UIWindow>()
        .Field("exitEventButton", &EventExitWindow::_exitEventButton)
        .Field("closeButton", &EventExitWindow::_closeButton)
        .Field("remainingTimeLabel", &EventExitWindow::_remainingTimeLabel)
        .Field("description", &EventExitWindow::_description);
}

void EventExitWindow::SetTime(std::shared_ptr<TimedEventCompanyInstance> instance) {
    // Stored before the refresh, which reads it. RefreshTime expects an instance to be there, so
    // this has to be called before the interval's first tick.
    _instance = std::move(instance);
    RefreshTime();
}

void EventExitWindow::SetCompanyName(const std::string& name) {
    _description->SetText({{"NAME", Localize::TextOrItself(name)}});
}

void EventExitWindow::AddListeners() {
    CloseOnClick(_closeButton);
    OnClick(_exitEventButton, [this] { ExitEventClick(); });
    _disposables += Observables::Interval(1).Subscribe([this] { RefreshTime(); });
    // A rank's chest and show belong to the event, and would play on at home: the way out opens once they are over.
    _disposables += EventsManager::AddListener<ChestAnimationGameEvent>(
        [this](const ChestAnimationGameEvent& event) { _exitEventButton->SetInteractable(!event.State); });
    // The listener hears only changes from here on, so an animation already under way when the
    // window opens has to be asked about once.
    _exitEventButton->SetInteractable(!Systems::Get<AnimationSystem>()->IsPlayingChestAnimation());
}

void EventExitWindow::RefreshTime() {
    // A finished event counts as zero and is not asked for its remaining time, so the label stays
    // at zero if the window is left open past the end.
    const TimeSpan left = _instance->IsFinished() ? TimeSpan::Zero() : _instance->RemainingTimeToEnd();
    _remainingTimeLabel->SetText("event_ends_in", {{"TIME", TimedEventInstance::FormatTime(left)}});
}

void EventExitMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->ExitEventClick.Subscribe(&ReturnToMainCompany);
}

void EventExitMediator::SetMediatorData() {
    _typedView->SetTime(_data->EventInstance);
    _typedView->SetCompanyName(_data->TranslatedCompanyName);
}
