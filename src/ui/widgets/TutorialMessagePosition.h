#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "ui/window/ITutorialMessagePosition.h"

class LocalizedLabel;
class RectTransform;

// Puts the tutorial's message at a rectangle of its window. With parts to keep clear, the message hangs instead from
// the top of a band across the screen that none of them crosses while they show, so that the words never lie over
// what they are about: the highest band as high as the rectangle, else the widest.
class TutorialMessagePositionComponent : public Component, public ITutorialMessagePosition {
    REFLECTED(TutorialMessagePositionComponent);

    PositionAndPivot GetPositionAndPivot() const override;
    // Where the parts it keeps clear show now, all of them, in screen pixels: what else lays itself over the window
    // keeps clear of them too.
    std::vector<Rect> ShownParts() const;

private:
    // Finds the band, as the words ask where to stand.
    void Place() const;
    void OnDisable() override {
        _band.reset();
        _clearSpot.reset();
    }

    Vector2 _pivot{0.5f, 0};
    Ref<RectTransform> _tutorialMessagePosition;
    std::vector<Ref<RectTransform>> _keepClear;
    // Kept clear too while that leaves room for the words: captions that they may cover when nothing else would do.
    std::vector<Ref<RectTransform>> _keepClearIfRoom;
    // The clear band, from its bottom to its top in screen pixels, and where the words go in it.
    mutable std::optional<std::pair<float, float>> _band;
    mutable std::optional<PositionAndPivot> _clearSpot;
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
