/*
 * Asks for a line of text and raises either Accepted with the trimmed answer or Cancelled. The OK
 * button is enabled and disabled as the line changes, and the text is checked once more at the
 * moment it is accepted.
 */
#include "windows/dialogs/PromptWindow.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(PromptWindow) {
    type.Base<UIWindow>()
        .Field("title", &PromptWindow::_title)
        .Field("message", &PromptWindow::_message)
        .Field("input", &PromptWindow::_input)
        .Field("placeholder", &PromptWindow::_placeholder)
        .Field("ok", &PromptWindow::_ok)
        .Field("okLabel", &PromptWindow::_okLabel)
        .Field("cancel", &PromptWindow::_cancel)
        .Field("cancelLabel", &PromptWindow::_cancelLabel);
}

void PromptWindow::SetTexts(const std::string& title, const std::string& message, const std::string& placeholder,
                            const std::string& ok, const std::string& cancel) {
    // A window may be shown again: the last answer goes.
    _input->SetText("");
    // Set directly, so that OK starts disabled whether or not clearing the line raises a change.
    _ok->SetInteractable(false);
    _title->SetRawText(title);
    _message->SetRawText(message);
    // An empty placeholder keeps the one that stands; the other texts are replaced even by an
    // empty one.
    if (!placeholder.empty()) _placeholder->SetRawText(placeholder);
    _okLabel->SetRawText(ok);
    _cancelLabel->SetRawText(cancel);
}

void PromptWindow::OnShowAnimationStartHandler() {
    UIWindow::OnShowAnimationStartHandler();
    _input->Focus();
}

void PromptWindow::AddListeners() {
    // A line of nothing but spaces is no answer: OK waits for one, and so does the enter key.
    _disposables += _input->OnValueChanged().Subscribe(
        [this](const std::string& text) { _ok->SetInteractable(!Strings::Trim(text).empty()); });
    // The enter key does not go through the button, so its disabled state cannot hold it back and
    // the text is checked here. A line of "  Ann " raises Accepted with "Ann"; one of three spaces
    // raises nothing.
    const auto accept = [this] {
        const std::string text(Strings::Trim(_input->GetText()));
        if (!text.empty()) Accepted(text);
    };
    OnClick(_ok, accept);
    // The lambda is captured by value, as the local one is gone once AddListeners returns. The
    // text that comes with the event is not used, because accept reads the line itself.
    _disposables += _input->OnSubmit().Subscribe([accept](const std::string&) { accept(); });
    OnClick(_cancel, [this] { Cancelled(); });
}
