#pragma once

#include "ui/window/UIWindow.h"

class Text;

class IMessageToast {
public:
    virtual ~IMessageToast() = default;
    virtual void SetMessage(std::string_view message) = 0;
};

// One line of news that takes no taps.
class MessageToastWindow : public UIWindow, public IMessageToast {
    REFLECTED(MessageToastWindow);

    void SetMessage(std::string_view message) override;

private:
    Ref<Text> _messageLabel;
};
