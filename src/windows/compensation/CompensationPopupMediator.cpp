/*
 * Fills the popup from its data and, on a claim, runs the callback before it closes the window.
 */
#include "windows/compensation/CompensationPopupMediator.h"

void CompensationPopupMediator::AddListeners() {
    _disposables += _typedView->ClaimClick.Subscribe([this] {
        // An empty callback is allowed: the claim then just closes the window.
        if (_data->ClaimClickCallback) _data->ClaimClickCallback();
        CloseWindow();
    });
}

void CompensationPopupMediator::SetMediatorData() {
    _typedView->SetReward(*_data->Reward);
    _typedView->SetText(_data->TextToDisplay, _data->Header);
}
