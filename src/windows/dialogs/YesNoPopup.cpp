/*
 * Shows a question with two buttons whose words and tones are set from outside. Both buttons go
 * through Answer, which raises the event of the tapped side and then asks for the popup to be
 * closed.
 */
#include "windows/dialogs/YesNoPopup.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(YesNoPopup) {
    type.Base<UIWindow>()
        .Field("title", &YesNoPopup::_title)
        .Field("content", &YesNoPopup::_content)
        .Field("buttonLeft", &YesNoPopup::_buttonLeft)
        .Field("buttonLeftImage", &YesNoPopup::_buttonLeftImage)
        .Field("buttonLeftLabel", &YesNoPopup::_buttonLeftLabel)
        .Field("buttonRight", &YesNoPopup::_buttonRight)
        .Field("buttonRightImage", &YesNoPopup::_buttonRightImage)
        .Field("buttonRightLabel", &YesNoPopup::_buttonRightLabel)
        .Field("_coloredButtons", &YesNoPopup::_coloredButtons);
}

// Both are keys that the labels look up; a finished text would need SetRawText instead.
void YesNoPopup::SetText(std::string_view titleKey, std::string_view translationKey) {
    _title->SetText(titleKey);
    _content->SetText(translationKey);
}

void YesNoPopup::SetLeftButtonText(std::string_view key) { _buttonLeftLabel->SetText(key); }
void YesNoPopup::SetRightButtonText(std::string_view key) { _buttonRightLabel->SetText(key); }
void YesNoPopup::SetLeftButtonColor(YesNoPopupButtonColors color) {
    // The at call throws std::out_of_range for a colour without an entry, so _coloredButtons must
    // hold each colour that a caller may choose, the defaults of the popup's data included.
    _buttonLeftImage->SetTone(_coloredButtons.at(color));
}
void YesNoPopup::SetRightButtonColor(YesNoPopupButtonColors color) {
    _buttonRightImage->SetTone(_coloredButtons.at(color));
}

void YesNoPopup::AddListeners() {
    OnClick(_buttonLeft, [this] { Answer(LeftClick); });
    OnClick(_buttonRight, [this] { Answer(RightClick); });
}

// The order matters to subscribers: the event is raised while the popup is still open, and the
// request to close follows.
void YesNoPopup::Answer(const Event<>& answer) {
    answer();
    TriggerClose();
}
