#pragma once

#include "engine/scene/Component.h"

class Drawable;

namespace MarrokScripts::View {

// The podium strip of the sibling layer's buildings: it fills with the production's progress and, from maxSpeed on,
// scrolls without end. Each strip works on its own renderer's material.
class StagePodiumLine : public Component {
    REFLECTED(StagePodiumLine);

    enum class Mode { Fill, Endless };
    static constexpr float MinOffset = 0;
    static constexpr float MaxOffset = 0.5f;

    void SetProgress(float normalizedProgress, float speed);
    void SetFillEffect(float progress);
    void SetEndlessEffect();
    static float ConvertToRange(float v, float a, float b, float c, float d) { return (v - a) * (d - c) / (b - a) + c; }

    Mode CurrentMode() const { return _mode; }
    Vector2 Offset() const { return _offset; }
    Vector2 Tiling() const { return _tiling; }

    float maxSpeed = 1;
    Vector2 fillTiling{1, 1};
    Vector2 endlessTiling{12, 1};

private:
    // What the strip's renderer shows of its shapes marked to fill.
    void Show();

    Vector2 _offset{1, 1};
    Vector2 _tiling{1, 1};
    Mode _mode = Mode::Fill;
};

// Marks where a tractor's currency label goes; nothing looks for it yet.
class TractorCurrencyLabelPoint : public Component {
    REFLECTED(TractorCurrencyLabelPoint);
};

}  // namespace MarrokScripts::View
