/*
 * Opens the game's own windows in place of native dialogs and carries their answers back as
 * events. A window's button calls AndroidUtilitiesManager::Receive, which picks the PMPopupManager
 * function that raises the matching event. Callers therefore subscribe to the event before they
 * show a dialog, since the show functions return no answer.
 */
#include "backend/plugins/redeem/PMPopup.h"

#include "backend/plugins/redeem/AndroidUtilitiesManager.h"
#include "engine/core/Engine.h"
#include "engine/text/Markup.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"
#include "windows/dialogs/PromptWindowMediator.h"

namespace {

// One set of events, held by the engine and shared by all dialogs. An event doesn't say which
// prompt it belongs to, so a listener has to drop its subscription once its own prompt is
// answered.
struct Events {
    Event<std::string> popupAction;
    Event<std::string> promptAccept;
    Event<> promptCancel;
};

Events& Slot() { return Engine::Get<Events>(); }

}  // namespace

void PMPopup::ShowPrompt(const std::string& title, const std::string& message, const std::string& placeholder) {
    ShowPrompt(title, message, placeholder, "OK", "NO");
}

void PMPopup::ShowPrompt(const std::string& title, const std::string& message, const std::string& placeholder,
                         const std::string& okText, const std::string& cancelText) {
    PromptWindowData prompt;
    prompt.Title = title;
    prompt.Message = message;
    prompt.Placeholder = placeholder;
    prompt.OkText = okText;
    prompt.CancelText = cancelText;
    // The typed text takes the same path as a native answer, including the separator test there,
    // so a text that contains the separator raises no accept event.
    prompt.OnAccept = [](const std::string& text) {
        AndroidUtilitiesManager::Receive("onPromptPositiveButtonPressed", text);
    };
    prompt.OnCancel = [] { AndroidUtilitiesManager::Receive("onPromptNegativeButtonPressed"); };
    OpenWindowCommand<PromptWindow, PromptWindowData>(prompt, {.forceShow = true}).Execute();
}

void PMPopup::ShowNativePromt(const std::string& title, const std::string& message, const std::string& placeholder,
                              bool) {
    ShowPrompt(title, message, placeholder);
}

void PMPopup::ShowPopUp(const std::string& title, const std::string& message, const std::vector<std::string>& buttons) {
    // With no button there would be no label for front() to read below, so this test has to stay
    // ahead of it.
    if (buttons.empty() || buttons.size() > 2) return;
    GeneralInfoWindowData notice;
    notice.WindowType = GeneralInfoWindowType::Error;
    notice.Title = title;
    // The service's words, shown as it wrote them.
    notice.TextKey = Markup::Literal(message);
    notice.ButtonText = buttons.front();
    // The message is captured by value because the button is pressed after this function has
    // returned. Listeners receive that message, not the button's label.
    notice.ButtonAction = [message] { AndroidUtilitiesManager::Receive("onPopupButtonPressed", message); };
    OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(notice, {.forceShow = true}).Execute();
}

void PMPopup::ShowNativePopup(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttons) {
    ShowPopUp(title, message, buttons);
}

Event<std::string>& PMPopupManager::NativePopupActionEvent() { return Slot().popupAction; }
Event<std::string>& PMPopupManager::NativePromtAcceptEvent() { return Slot().promptAccept; }
Event<>& PMPopupManager::NativePromtCancelEvent() { return Slot().promptCancel; }

void PMPopupManager::NativePromtAccept(const std::string& text) { Slot().promptAccept(text); }

void PMPopupManager::NativePromtCancel() { Slot().promptCancel(); }

void PMPopupManager::NativePopupAction(const std::string& message) {
    try {
        // Only exceptions derived from std::exception stop here; the prompt's two events have no
        // such guard.
        Slot().popupAction(message);
    } catch (const std::exception&) {
        // A listener's fault stays its own.
    }
}
