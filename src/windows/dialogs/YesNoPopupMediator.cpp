/*
 * Passes the texts and colours to the popup, and its two clicks to the handlers in the data.
 */
#include "windows/dialogs/YesNoPopupMediator.h"

void YesNoPopupMediator::AddListeners() {
    // The click handlers below do not close the window: the popup requests that itself after it
    // has raised the event.
    CloseWindowOnRequest();
    _disposables += _typedView->LeftClick.Subscribe([this] {
        if (_data->LeftClickHandler) _data->LeftClickHandler();
    });
    _disposables += _typedView->RightClick.Subscribe([this] {
        if (_data->RightClickHandler) _data->RightClickHandler();
    });
}

void YesNoPopupMediator::SetMediatorData() {
    _typedView->SetText(_data->TitleKey, _data->TextTranslationKey);
    _typedView->SetLeftButtonColor(_data->LeftColor);
    _typedView->SetLeftButtonText(_data->LeftKey);
    _typedView->SetRightButtonColor(_data->RightColor);
    _typedView->SetRightButtonText(_data->RightKey);
}
