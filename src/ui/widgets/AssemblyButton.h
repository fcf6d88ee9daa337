/*
 * Holds references to a button and its label, exposing the button itself but only the label's
 * text.
 */
#pragma once

#include <string_view>

#include "engine/scene/Component.h"

class Button;
class Text;

// A button and its caption.
class AssemblyButton : public Component {
    REFLECTED(AssemblyButton);

    const Ref<Button>& GetButton() const { return _button; }
    void SetLabel(std::string_view text);

private:
    Ref<Button> _button;
    Ref<Text> _buttonLabel;
};
