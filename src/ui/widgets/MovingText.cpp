/*
 * Flattens a text to one line, gives it to each label of a strip, and moves the strip left every
 * frame, jumping back before it runs out.
 */
#include "ui/widgets/MovingText.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

DESCRIBE(MovingText) {
    type.Base<Component>()
        .Field("speed", &MovingText::_speed)
        .Field("parent", &MovingText::_parent)
        .Field("textComponents", &MovingText::_textComponents);
}

void MovingText::SetText(std::string localizedText) {
    if (Strings::Trim(localizedText).empty()) return;
    std::erase_if(localizedText, [](char letter) { return letter == '\n' || letter == '\r'; });
    // Going from the back keeps the positions still to be visited valid, since a replacement
    // shifts only what follows. A '<' without a later '>' stays.
    for (std::size_t open = localizedText.size(); open-- > 0;) {
        if (localizedText[open] != '<') continue;
        const std::size_t close = localizedText.find('>', open);
        if (close != std::string::npos) localizedText.replace(open, close - open + 1, " - ");
    }
    for (const Ref<Text>& text : _textComponents) text->SetText(localizedText);
}

void MovingText::Update() {
    Vector2 position = _parent->AnchoredPosition();
    position.x -= Time::DeltaTime() * _speed;
    // A strip 400 wide jumps from -400 to -200.
    if (position.x <= -_parent->Width()) position.x = -_parent->Width() / 2;
    _parent->SetAnchoredPosition(position);
}
