#pragma once

#include <string>
#include <vector>

#include "engine/core/rx/Event.h"

// The device's native dialogs, played by windows of the game: a text prompt with OK and NO, and a notice with one or
// two buttons. The answers come back through PMPopupManager's events.
namespace PMPopup {

void ShowPrompt(const std::string& title, const std::string& message, const std::string& placeholder);
void ShowNativePromt(const std::string& title, const std::string& message, const std::string& placeholder,
                     bool autocomplete);
// Shows nothing unless there are one or two buttons.
void ShowPopUp(const std::string& title, const std::string& message, const std::vector<std::string>& buttons);
void ShowNativePopup(const std::string& title, const std::string& message, const std::vector<std::string>& buttons);

}  // namespace PMPopup

// Where the native dialogs report: the prompt's text on OK, its cancellation, a notice's button.
namespace PMPopupManager {

Event<std::string>& NativePopupActionEvent();
Event<std::string>& NativePromtAcceptEvent();
Event<>& NativePromtCancelEvent();

// What the prompt's buttons call. A payload that holds the plug-in's separator is no code and is dropped.
void OnPromptPositiveButtonPressed(const std::string& payload);
void OnPromptCanceled();
void OnPopupButtonPressed(const std::string& message);

}  // namespace PMPopupManager
