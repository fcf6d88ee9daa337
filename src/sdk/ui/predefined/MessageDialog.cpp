/*
 * Shows message content in a dialog window and reports at most one answer each time it is
 * presented. The Show overloads all lead to the one taking content and a callback, which obtains a
 * window instance, fills it through Present and then starts its show. A click reaches Answer
 * through Press, and a hide without a click reaches it through OnHidden; _answered keeps the two
 * from both reporting. Content saved in the first version's fields is converted by OnValidate
 * after loading.
 */
#include "sdk/ui/predefined/MessageDialog.h"

#include <stdexcept>

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "sdk/core/system/Exceptions.h"

namespace Helvanta::UI::PredefinedWindows {

using Localization::LocalizedText;

// The first version's fields stay registered so that older data still loads; OnValidate then
// converts it.
DESCRIBE(MessageDialogContent) {
    using C = MessageDialogContent;
    type.Field("titleContent", &C::titleContent)
        .Field("textContent", &C::textContent)
        .Field("buttonsContent", &C::buttonsContent)
        .Field("buttonToPressWhenHiding", &C::buttonToPressWhenHiding)
        .Field("title", &C::title)
        .Field("titleParams", &C::titleParams)
        .Field("text", &C::text)
        .Field("textParams", &C::textParams)
        .Field("buttons", &C::buttons)
        .Field("buttonParams", &C::buttonParams)
        .AfterLoad(&C::OnValidate);
}

// An empty key or parameter list leaves that part of the content as it was, so content already in
// the new form is not wiped.
void MessageDialogContent::FillLabelContent(LocalizedText* content, std::string& localizedStringKey,
                                            std::vector<std::string>& localizedStringParams) {
    if (!content) return Exceptions::Throw(std::invalid_argument("content"));
    if (!localizedStringKey.empty()) {
        content->localizedEntry = {.isValueLocalizedStringKey = true, .localizedStringKey = localizedStringKey};
        localizedStringKey.clear();
    }
    if (!localizedStringParams.empty()) {
        // The old parameters replace those of the content instead of adding to them.
        content->localizedTextParams.clear();
        for (const std::string& parameter : localizedStringParams)
            content->localizedTextParams.push_back({.isValueLocalizedStringKey = false, .rawString = parameter});
        localizedStringParams.clear();
    }
}

// Running it again changes nothing, because the first run empties the fields it reads.
void MessageDialogContent::OnValidate() {
    FillLabelContent(&titleContent, title, titleParams);
    FillLabelContent(&textContent, text, textParams);
    if (buttons.empty()) return;
    // Old buttons decide the count, and whatever buttonsContent held is discarded. Without old
    // buttons it is left alone.
    buttonsContent.assign(buttons.size(), LocalizedText());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Stands in for missing parameters, since the call needs a list it can modify: with three
        // buttons and one parameter entry, the second and third use this empty one.
        std::vector<std::string> none;
        FillLabelContent(&buttonsContent[i], buttons[i], i < buttonParams.size() ? buttonParams[i] : none);
    }
    buttons.clear();
    buttonParams.clear();
}

DESCRIBE(MessageDialogWindow) {
    using W = MessageDialogWindow;
    type.Base<ModalWindow>()
        .Field("title", &W::_title)
        .Field("message", &W::_message)
        .Field("buttons", &W::_buttons)
        .Field("buttonLabels", &W::_buttonLabels);
}

void MessageDialogWindow::Initialize() {
    // Drops earlier subscriptions, so that a repeated call does not make one click count twice.
    _clicks.Clear();
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        if (!_buttons[i]) continue;
        // The captured index is the position in _buttons, so an empty slot does not shift the
        // numbers of the buttons after it.
        _clicks += _buttons[i]->OnClick().Subscribe([this, i] { Press(static_cast<int>(i)); });
    }
}

std::string MessageDialogWindow::Show(const MessageDialogContent& content, PressCallback callback) {
    auto* dialog = dynamic_cast<MessageDialogWindow*>(GetNewWindowInstance());
    // Filled before the show starts, so the window never opens with old texts. The returned key
    // belongs to this instance, which need not be the window Show was called on.
    dialog->Present(content, std::move(callback));
    dialog->Window::Show();
    return dialog->Key();
}

void MessageDialogWindow::Show(const std::string& titleText, const std::string& messageText,
                               const std::vector<std::string>& buttonsText) {
    Show(titleText, messageText, buttonsText, {});
}

void MessageDialogWindow::Show(const std::string& titleText, const std::string& messageText,
                               const std::vector<std::string>& buttonsText, PressCallback dialogPressCallback) {
    // Wraps plain text as a raw string instead of a localization key.
    const auto literal = [](const std::string& text) {
        LocalizedText content;
        content.localizedEntry.rawString = text;
        return content;
    };
    MessageDialogContent content;
    content.titleContent = literal(titleText);
    content.textContent = literal(messageText);
    for (const std::string& button : buttonsText) content.buttonsContent.push_back(literal(button));
    Show(content, std::move(dialogPressCallback));
}

void MessageDialogWindow::Present(const MessageDialogContent& content, PressCallback callback) {
    if (_title) _title->SetText(content.titleContent.ToString());
    if (_message) _message->SetText(content.textContent.ToString());
    // Limited by both sides: three entries on a template with two buttons give 2, and the third
    // entry is not shown.
    _buttonCount = static_cast<int>(std::min(content.buttonsContent.size(), _buttons.size()));
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        const bool used = static_cast<int>(i) < _buttonCount;
        if (_buttons[i]) _buttons[i]->Node().SetActive(used);
        // The label list may be shorter than the button list or have gaps; such a button is shown
        // with its label untouched.
        if (used && i < _buttonLabels.size() && _buttonLabels[i])
            _buttonLabels[i]->SetText(content.buttonsContent[i].ToString());
    }
    _buttonToPressWhenHiding = content.buttonToPressWhenHiding;
    _callback = std::move(callback);
    // Opens the dialog for one answer. Until this point clicks and hides report nothing, as
    // _answered starts out true.
    _answered = false;
}

void MessageDialogWindow::Press(int index) {
    if (_answered || !IsVisible() || !IsEnabled()) return;
    // Answers before hiding, so that OnHidden finds the question settled and does not report the
    // fallback button as well.
    Answer(index);
    Hide();
}

void MessageDialogWindow::Answer(int index) {
    // The flag is set and the callback moved out before any handler runs, so a handler that hides
    // the dialog or presses again cannot cause a second answer.
    _answered = true;
    const PressCallback callback = std::exchange(_callback, {});
    if (callback) callback(index);
    ButtonPressed(index);
}

void MessageDialogWindow::OnHidden() {
    // The fallback must be a button on display: with two shown, 1 is reported, while -1 or 2
    // closes the dialog without an answer.
    if (!_answered && _buttonToPressWhenHiding >= 0 && _buttonToPressWhenHiding < _buttonCount)
        Answer(_buttonToPressWhenHiding);
    // Also closes the case without an answer, so later clicks are ignored until the next Present.
    _answered = true;
    ModalWindow::OnHidden();
}

}  // namespace Helvanta::UI::PredefinedWindows

namespace Helvanta::UI::DefinedWindows {
DESCRIBE(MessageDialogContent) { type.Base<PredefinedWindows::MessageDialogContent>(); }
}  // namespace Helvanta::UI::DefinedWindows
