#include "ui/widgets/ButtonSound.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(ButtonSound) {
    type.Base<Component>()
        .Field("playSoundIfClicked", &ButtonSound::_playSoundIfClicked)
        .Field("playSoundIfClickFailed", &ButtonSound::_playSoundIfClickFailed);
}

std::string_view ButtonSound::SoundOf(const Component& control, bool tapTaken) {
    const Ref<ButtonSound> own = control.GetComponent<ButtonSound>();
    if (own && !(tapTaken ? own->_playSoundIfClicked : own->_playSoundIfClickFailed)) return {};
    return tapTaken ? ButtonSoundName : ButtonNoClickSoundName;
}
