/*
 * Shows a rank and the one after it on two badges, and turns both a tap on the button and the back
 * key into the same TapContinue event. The mediator fills the badges from the company's current
 * rank, and answers the event by running the optional callback and then closing the window.
 */
#include "tutorial/overlay/TutorialNewLurvanPopup.h"

#include "economy/company/AssemblyCompany.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/systems/Systems.h"
#include "ui/window/BackButtonSystem.h"

DESCRIBE(TutorialNewLurvanPopup) {
    type.Base<UIWindow>()
        .Field("tapToContinueButton", &TutorialNewLurvanPopup::_tapToContinueButton)
        .Field("leftBadge", &TutorialNewLurvanPopup::_leftBadge)
        .Field("rightBadge", &TutorialNewLurvanPopup::_rightBadge);
}

void TutorialNewLurvanPopup::SetRank(int rank) {
    _leftBadge->SetText(std::to_string(rank));
    // For rank 1 the badges read 1 and 2.
    _rightBadge->SetText(std::to_string(rank + 1));
}

void TutorialNewLurvanPopup::AddListeners() {
    OnClick(_tapToContinueButton, [this] { TapContinue(); });
    _disposables += Systems::Get<BackButtonSystem>()->Back.Subscribe([this] { TapContinue(); });
}

void TutorialNewLurvanPopupMediator::AddListeners() {
    _disposables += _typedView->TapContinue.Subscribe([this] {
        if (_data->TapToCloseCallback) _data->TapToCloseCallback();
        CloseWindow();
    });
}

void TutorialNewLurvanPopupMediator::SetMediatorData() { _typedView->SetRank(AssemblyCompany::GetCurrentRank()); }
