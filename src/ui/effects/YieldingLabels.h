#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "ui/effects/DrawnArea.h"

class Camera;
class CanvasGroup;
class Graphic;

// Labels in the world that move past each other, as the waiters' trays do. While two cover each other on the screen,
// the one further from the camera fades out, and it comes back once they are apart, so that each amount stays readable.
// One carried under a sign of the club or a control that stands out over it fades out the same way.
class YieldingLabels : public Component {
    REFLECTED(YieldingLabels);

    bool OnlyShows() const override { return true; }

    // It gives way at once and comes back gently.
    static constexpr float FadeOutTime = 0.06f;
    static constexpr float FadeInTime = 0.25f;
    // In screen pixels: labels yield a little before they touch, so that one is gone by the time they would cross.
    static constexpr float Gap = 4;

private:
    void LateUpdate() override;
    // In screen pixels: what the label draws, without its empty room.
    std::optional<Rect> ScreenRectOf(int index);

    std::vector<Ref<CanvasGroup>> _labels;
    // Drawn under the club's signs, as the trays are: they give way under those too. Amounts that rise over the signs
    // give way only to what stands out over the club.
    bool _underSigns = true;

    std::vector<std::vector<Ref<Graphic>>> _graphics;
    std::vector<bool> _shown, _wasShown;
    // The frame in which each last drew something. A pooled label's holder may have been off since, and not known it.
    std::vector<std::int64_t> _lastDrawn;
    std::vector<int> _order;
    std::vector<float> _depth;
    std::vector<Rect> _placed;
    std::vector<Rect> _standing;
    std::vector<Vector2> _lastPlace;
    DrawnArea _area;
};
