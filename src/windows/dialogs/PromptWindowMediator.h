#pragma once

#include "ui/binding/Mediator.h"
#include "windows/dialogs/PromptWindow.h"

struct PromptWindowData : MediatorData {
    std::string Title;
    std::string Message;
    std::string Placeholder;
    std::string OkText;
    std::string CancelText;
    // Either may be empty. Closing the window by other means counts as cancelling.
    std::function<void(const std::string&)> OnAccept;
    std::function<void()> OnCancel;
};

class PromptWindowMediator : public Mediator<PromptWindowData, PromptWindow> {
    void AddListeners() override;
    void SetMediatorData() override;
};
