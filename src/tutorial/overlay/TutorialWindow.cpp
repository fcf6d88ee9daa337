/*
 * Shows a text and takes the tap or the back key only after a delay. The mediator hands over the
 * text and the delay, and passes TapContinue on to the callback in its data. The delay is read
 * once, when AddListeners starts the timer, so it has to be set before that.
 */
#include "tutorial/overlay/TutorialWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Observable.h"
#include "engine/ui/controls/Button.h"
#include "framework/systems/Systems.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/window/BackButtonSystem.h"

DESCRIBE(TutorialWindow) {
    type.Base<UIWindow>()
        .Field("tapToContinueButton", &TutorialWindow::_tapToContinueButton)
        .Field("mainTextLabel", &TutorialWindow::_mainTextLabel)
        .Field("tapHint", &TutorialWindow::_tapHint);
}

void TutorialWindow::SetText(std::string_view locKey) { _mainTextLabel->SetKeyOrText(locKey); }

void TutorialWindow::AddListeners() {
    // Dividing by 1000.0 keeps the fraction: 1500 gives 1.5 seconds, where whole numbers would
    // give 1.
    _disposables += Observables::Timer(_milisecondsToUnlockInput / 1000.0).Subscribe([this] { UnlockInput(); });
}

void TutorialWindow::UnlockInput() {
    _tapHint->SetActive(true);
    OnClick(_tapToContinueButton, [this] { TapContinue(); });
    _disposables += Systems::Get<BackButtonSystem>()->Back.Subscribe([this] { TapContinue(); });
}

void TutorialWindowMediator::AddListeners() {
    _disposables += _typedView->TapContinue.Subscribe([this] { _data->TapToCloseCallback(); });
}

void TutorialWindowMediator::SetMediatorData() {
    _typedView->SetText(_data->TextLocKey);
    _typedView->SetMilisecondsToUnlockInput(_data->MilisecondsToUnlockInput);
}
