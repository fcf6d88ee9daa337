#pragma once

#include <string>
#include <vector>

#include "sdk/localization/LocalizedText.h"
#include "sdk/ui/windows/ModalWindow.h"

class Button;
class Text;

namespace Helvanta::UI {

class IMessageDialog {
public:
    virtual ~IMessageDialog() = default;
};

namespace PredefinedWindows {

// What a message dialog shows: a title, a text and one button per entry, with texts resolved by the localization
// service.
struct MessageDialogContent {
    REFLECTED_RECORD(MessageDialogContent);

    // Moves the fields of the first version into the localized texts.
    void OnValidate();
    // A key becomes the content's text key, and the parameters become literal parameters; both are emptied.
    static void FillLabelContent(Localization::LocalizedText* content, std::string& localizedStringKey,
                                 std::vector<std::string>& localizedStringParams);

    Localization::LocalizedText titleContent;
    Localization::LocalizedText textContent;
    std::vector<Localization::LocalizedText> buttonsContent;
    // Reported when the dialog is closed without a press.
    int buttonToPressWhenHiding = 0;

    // Of the first version.
    std::string title;
    std::vector<std::string> titleParams;
    std::string text;
    std::vector<std::string> textParams;
    std::vector<std::string> buttons;
    std::vector<std::vector<std::string>> buttonParams;
};

}  // namespace PredefinedWindows

// The message dialog as SDK services use it. Each Show of a pooled dialog opens another copy.
class IMessageDialogWindow {
public:
    using PressCallback = std::function<void(int buttonIndex)>;
    virtual ~IMessageDialogWindow() = default;

    // The key of the window that shows it.
    virtual std::string Show(const PredefinedWindows::MessageDialogContent& content, PressCallback callback) = 0;
    virtual void Show(const std::string& titleText, const std::string& messageText,
                      const std::vector<std::string>& buttonsText) = 0;
    virtual void Show(const std::string& titleText, const std::string& messageText,
                      const std::vector<std::string>& buttonsText, PressCallback dialogPressCallback) = 0;
    virtual void Show(const PredefinedWindows::MessageDialogContent& content) = 0;

    Event<int> ButtonPressed;
};

namespace PredefinedWindows {

// The dialog component of the message dialog template: as many of its buttons as the content has, and one answer,
// by a press or, when it is closed otherwise, by the button the content names for that.
class MessageDialogWindow : public ModalWindow, public IMessageDialogWindow, public IMessageDialog {
    REFLECTED(MessageDialogWindow);

    using ModalWindow::Show;
    std::string Show(const MessageDialogContent& content, PressCallback callback) override;
    void Show(const std::string& titleText, const std::string& messageText,
              const std::vector<std::string>& buttonsText) override;
    void Show(const std::string& titleText, const std::string& messageText, const std::vector<std::string>& buttonsText,
              PressCallback dialogPressCallback) override;
    void Show(const MessageDialogContent& content) override { Show(content, {}); }

protected:
    void Initialize() override;
    void OnHidden() override;

private:
    void Present(const MessageDialogContent& content, PressCallback callback);
    void Press(int index);
    void Answer(int index);

    Ref<Text> _title;
    Ref<Text> _message;
    std::vector<Ref<Button>> _buttons;
    std::vector<Ref<Text>> _buttonLabels;

    PressCallback _callback;
    int _buttonCount = 0;
    int _buttonToPressWhenHiding = 0;
    bool _answered = true;
    DisposableGroup _clicks;
};

}  // namespace PredefinedWindows

namespace DefinedWindows {
class IMessageDialog : public UI::IMessageDialog {};
struct MessageDialogContent : PredefinedWindows::MessageDialogContent {
    REFLECTED_RECORD(MessageDialogContent);
};
}  // namespace DefinedWindows
}  // namespace Helvanta::UI
