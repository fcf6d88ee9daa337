#pragma once

#include <string>
#include <vector>

#include "engine/core/rx/Event.h"

// The device's native dialogs, played by windows of the game: a text prompt with OK and NO, and a notice with one or
// two buttons. The answers come back through PMPopupManager's events.
namespace PMPopup {

void ShowPrompt(const std::string& title, const std::string& message, const std::string& placeholder);
// The same prompt with buttons of the caller's words (the redeem prompt's own "ok" and "cancel").
void ShowPrompt(const std::string& title, const std::string& message, const std::string& placeholder,
                const std::string& okText, const std::string& cancelText);
void ShowNativePromt(const std::string& title, const std::string& message, const std::string& placeholder,
                     bool autocomplete);
// Shows nothing unless there are one or two buttons.
void ShowPopUp(const std::string& title, const std::string& message, const std::vector<std::string>& buttons);
void ShowNativePopup(const std::string& title, const std::string& message, const std::vector<std::string>& buttons);

}  // namespace PMPopup

// Where the native dialogs report, through AndroidUtilitiesManager: the prompt's text on OK, its cancellation, a
// notice's button.
namespace PMPopupManager {

Event<std::string>& NativePopupActionEvent();
Event<std::string>& NativePromtAcceptEvent();
Event<>& NativePromtCancelEvent();

void NativePromtAccept(const std::string& text);
void NativePromtCancel();
// A listener's fault is caught and dropped.
void NativePopupAction(const std::string& message);

}  // namespace PMPopupManager
