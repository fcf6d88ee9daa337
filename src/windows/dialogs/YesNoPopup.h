/*
 * Offers a popup with a title, a text and two buttons, where LeftClick or RightClick tells which
 * side was tapped. A colour is only a key into the map of tones, so the class names no tone
 * itself.
 */
#pragma once

#include <map>

#include "ui/window/UIWindow.h"

class Image;
class LocalizedLabel;

enum class YesNoPopupButtonColors { Red, Green, Blue };
// A new colour goes into the enum, into this list and, before a button uses it, into
// _coloredButtons.
DESCRIBE_ENUM(YesNoPopupButtonColors, Red, Green, Blue);

// A question with two answers. Either raises its event and then closes the popup.
class YesNoPopup : public UIWindow {
    REFLECTED(YesNoPopup);

    void SetText(std::string_view titleKey, std::string_view translationKey);
    void SetLeftButtonText(std::string_view key);
    void SetRightButtonText(std::string_view key);
    void SetLeftButtonColor(YesNoPopupButtonColors color);
    void SetRightButtonColor(YesNoPopupButtonColors color);

    Event<> LeftClick;
    Event<> RightClick;

private:
    void AddListeners() override;
    // Takes LeftClick or RightClick, so that both sides share one way to close.
    void Answer(const Event<>& answer);

    Ref<LocalizedLabel> _title;
    Ref<LocalizedLabel> _content;
    Ref<Button> _buttonLeft;
    Ref<Image> _buttonLeftImage;
    Ref<LocalizedLabel> _buttonLeftLabel;
    Ref<Button> _buttonRight;
    Ref<Image> _buttonRightImage;
    Ref<LocalizedLabel> _buttonRightLabel;
    // The kit's tone for each colour.
    std::map<YesNoPopupButtonColors, std::string> _coloredButtons;
};
