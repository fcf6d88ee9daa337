#include "windows/toast/MessageToastWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"

DESCRIBE(MessageToastWindow) { type.Base<UIWindow>().Field("_messageLabel", &MessageToastWindow::_messageLabel); }

void MessageToastWindow::SetMessage(std::string_view message) { _messageLabel->SetText(message); }
