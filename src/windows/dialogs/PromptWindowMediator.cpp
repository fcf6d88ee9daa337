/*
 * Turns each way out of the prompt into closing the window and then running the matching callback
 * from the data.
 */
#include "windows/dialogs/PromptWindowMediator.h"

void PromptWindowMediator::AddListeners() {
    _disposables += _typedView->CloseAction.Subscribe([this] {
        // The callback is copied before the close and run after it, so it finds the window closed
        // already and the handler no longer reads the data. The two handlers below keep the same
        // order.
        const auto cancel = _data->OnCancel;
        CloseWindow();
        if (cancel) cancel();
    });
    _disposables += _typedView->Accepted.Subscribe([this](const std::string& text) {
        const auto accept = _data->OnAccept;
        CloseWindow();
        if (accept) accept(text);
    });
    _disposables += _typedView->Cancelled.Subscribe([this] {
        const auto cancel = _data->OnCancel;
        CloseWindow();
        if (cancel) cancel();
    });
}

void PromptWindowMediator::SetMediatorData() {
    _typedView->SetTexts(_data->Title, _data->Message, _data->Placeholder, _data->OkText, _data->CancelText);
}
