/*
 * Measures the localized texts of a set of keys and gives the buttons the width that the longest
 * calls for, on being enabled and again at each language change until disabled.
 */
#include "ui/screen/ButtonsAutoScaler.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventsManager.h"
#include "ui/localization/Localize.h"

namespace {

// Skips UTF-8 continuation bytes, which have the form 10xxxxxx, and so counts code points:
// "Zürich" has seven bytes but counts as six.
int CharacterCount(std::string_view utf8) {
    return static_cast<int>(std::ranges::count_if(utf8, [](unsigned char byte) { return (byte & 0xC0) != 0x80; }));
}

}  // namespace

DESCRIBE(ButtonsAutoScaler) {
    type.Base<Component>()
        .Field("buttons", &ButtonsAutoScaler::_buttons)
        .Field("locaKeys", &ButtonsAutoScaler::_locaKeys)
        .Field("minScale", &ButtonsAutoScaler::_minScale)
        .Field("maxScale", &ButtonsAutoScaler::_maxScale)
        .Field("minCharacterAmount", &ButtonsAutoScaler::_minCharacterAmount)
        .Field("maxCharacterAmount", &ButtonsAutoScaler::_maxCharacterAmount);
}

void ButtonsAutoScaler::SetButtonsScale() {
    int longest = 0;
    for (const std::string& key : _locaKeys) longest = std::max(longest, CharacterCount(Localize::Text(key)));
    // With widths 100 and 200 for 5 and 15 characters, a longest text of 10 gives a share of 0.5
    // and a width of 150.
    const float share = Math::InverseLerp(_minCharacterAmount, _maxCharacterAmount, longest);
    for (const Ref<RectTransform>& button : _buttons) button->SetWidth(Math::Lerp(_minScale, _maxScale, share));
}

void ButtonsAutoScaler::OnEnable() {
    SetButtonsScale();
    _languageChanges = EventsManager::AddListener<LanguageChangedGameEvent>([this] { SetButtonsScale(); });
}
