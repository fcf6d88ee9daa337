#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "ui/window/ITutorialMessagePosition.h"

class LocalizedLabel;
class RectTransform;

// Puts the tutorial's message at a rectangle of its window.
class TutorialMessagePositionComponent : public Component, public ITutorialMessagePosition {
    REFLECTED(TutorialMessagePositionComponent);

    PositionAndPivot GetPositionAndPivot() const override;

private:
    Vector2 _pivot{0.5f, 0};
    Ref<RectTransform> _tutorialMessagePosition;
};

// One look of that message.
class TutorialMessageVariant : public Component {
    REFLECTED(TutorialMessageVariant);

    // Both take a key or a finished text.
    void SetText(std::string_view text);
    void SetTitle(std::string_view titleText);
    // False for a layout that leaves the words out.
    bool ShowsWords() const;

private:
    Ref<LocalizedLabel> _label;
    Ref<LocalizedLabel> _titleLabel;
};
