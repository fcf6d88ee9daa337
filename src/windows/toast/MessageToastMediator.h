#pragma once

#include "ui/binding/Mediator.h"
#include "windows/toast/MessageToastWindow.h"

struct MessageToastData : MediatorData {
    // Already translated.
    std::string Message;
};

// Closes the toast when its time is up.
class MessageToastMediator : public Mediator<MessageToastData, IMessageToast> {
    void AddListeners() override;
    void SetMediatorData() override { _typedView->SetMessage(_data->Message); }
};
