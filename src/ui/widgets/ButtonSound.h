#pragma once

#include <string_view>

#include "engine/scene/Component.h"

// Every control clicks when it is tapped, and buzzes when it refuses. Beside a control, this changes that.
class ButtonSound : public Component {
    REFLECTED(ButtonSound);

    static constexpr std::string_view ButtonSoundName = "button_click";
    static constexpr std::string_view ButtonNoClickSoundName = "button_cantdo";

    // Empty for silence.
    static std::string_view SoundOf(const Component& control, bool tapTaken);

private:
    bool _playSoundIfClicked = true;
    bool _playSoundIfClickFailed = true;
};
