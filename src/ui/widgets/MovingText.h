#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class RectTransform;
class Text;

// A strip of equal texts that scrolls to the left without end. The kit's <marquee> is one.
class MovingText : public Component {
    REFLECTED(MovingText);

    // Line breaks are dropped and tags become dashes. A blank text is ignored.
    void SetText(std::string localizedText);

private:
    void Update() override;

    float _speed = 10;
    Ref<RectTransform> _parent;
    std::vector<Ref<Text>> _textComponents;
};
