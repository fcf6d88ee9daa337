#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/window/ITutorialMessagePosition.h"

class LocalizedLabel;
class RectTransform;

// Puts the tutorial's message at a rectangle of its window. With parts to keep clear, that rectangle moves to the
// widest band across the screen that none of them crosses while they show, so that the words never lie over what
// they are about: they stand in the middle of it, or hang from the top of the screen or stand on its bottom when the
// band reaches that edge.
class TutorialMessagePositionComponent : public Component, public ITutorialMessagePosition {
    REFLECTED(TutorialMessagePositionComponent);

    PositionAndPivot GetPositionAndPivot() const override;

private:
    void Update() override;
    void OnDisable() override {
        _band.reset();
        _clearSpot.reset();
    }

    Vector2 _pivot{0.5f, 0};
    Ref<RectTransform> _tutorialMessagePosition;
    std::vector<Ref<RectTransform>> _keepClear;
    // The clear band, from its bottom to its top in screen pixels, and where the words go in it.
    std::optional<std::pair<float, float>> _band;
    std::optional<PositionAndPivot> _clearSpot;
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
