#pragma once

#include <optional>

#include "ui/binding/Mediator.h"
#include "ui/localization/Words.h"
#include "windows/toast/MessageToastWindow.h"

struct MessageToastData : MediatorData {
    // A finished text, or what makes it again when the player changes the language.
    Words Message{""};
    // Played as the toast shows; none when empty.
    std::string Sound;
    // For the answer to a tap, UIWindow::WindowsShown() as it was asked for.
    std::optional<unsigned> AnswerBefore;
};

// Closes the toast when its time is up.
class MessageToastMediator : public Mediator<MessageToastData, IMessageToast> {
    void AddListeners() override;
    void SetMediatorData() override;
    void CloseWhenSeen(float seconds);
};
