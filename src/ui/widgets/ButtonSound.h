#pragma once

#include <string_view>

#include "engine/scene/Component.h"

// Makes the control beside it click when it is tapped and, where asked, buzz when it refuses the tap. A control without
// one is silent.
class ButtonSound : public Component {
    REFLECTED(ButtonSound);

    static constexpr std::string_view ButtonSoundName = "button_click";
    static constexpr std::string_view ButtonNoClickSoundName = "button_cantdo";

    // Empty for silence.
    static std::string_view SoundOf(const Component& control, bool tapTaken);

private:
    bool _playSoundIfClickFailed = false;
};
