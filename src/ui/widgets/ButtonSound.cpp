/*
 * Picks the sound name for a tap from the ButtonSound beside a control; a missing, inactive or
 * disabled one gives an empty name.
 */
#include "ui/widgets/ButtonSound.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(ButtonSound) { type.Base<Component>().Field("playSoundIfClickFailed", &ButtonSound::_playSoundIfClickFailed); }

std::string_view ButtonSound::SoundOf(const Component& control, bool tapTaken) {
    const Ref<ButtonSound> own = control.GetComponent<ButtonSound>();
    if (!own || !own->IsActiveAndEnabled()) return {};
    if (tapTaken) return ButtonSoundName;
    return own->_playSoundIfClickFailed ? ButtonNoClickSoundName : std::string_view();
}
