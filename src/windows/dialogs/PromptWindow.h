#pragma once

#include "ui/window/UIWindow.h"

class InputField;
class LocalizedLabel;

// A line to type with a question above it, and two answers: OK hands on the text without its surrounding spaces, once
// there is any; the other button or the back key gives up. Its mediator closes it. The line takes the keys as the
// window opens, as a phone's prompt shows its keyboard: there is nothing else in it to type into.
class PromptWindow : public UIWindow {
    REFLECTED(PromptWindow);

    // Texts that are translated already.
    void SetTexts(const std::string& title, const std::string& message, const std::string& placeholder,
                  const std::string& ok, const std::string& cancel);

    Event<std::string> Accepted;
    Event<> Cancelled;

private:
    void OnShowAnimationStartHandler() override;
    void AddListeners() override;

    Ref<LocalizedLabel> _title;
    Ref<LocalizedLabel> _message;
    Ref<InputField> _input;
    Ref<LocalizedLabel> _placeholder;
    Ref<Button> _ok;
    Ref<LocalizedLabel> _okLabel;
    Ref<Button> _cancel;
    Ref<LocalizedLabel> _cancelLabel;
};
