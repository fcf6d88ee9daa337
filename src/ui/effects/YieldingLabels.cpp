#include "ui/effects/YieldingLabels.h"

#include <algorithm>
#include <ranges>
#include <tuple>

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/systems/Systems.h"
#include "ui/screen/ScreenAreaSystem.h"

DESCRIBE(YieldingLabels) {
    type.Base<Component>().Field("labels", &YieldingLabels::_labels).Field("underSigns", &YieldingLabels::_underSigns);
}

std::optional<Rect> YieldingLabels::ScreenRectOf(int index) {
    if (_graphics[index].empty()) _graphics[index] = _labels[index]->Node().GetComponentsInChildren<Graphic>(true);
    return _area.Of(_graphics[index]);
}

void YieldingLabels::LateUpdate() {
    _area.NewFrame();
    const std::int64_t frame = Time::FrameCount();
    const Camera* camera = Camera::Main();
    const int count = static_cast<int>(_labels.size());
    _graphics.resize(count);
    _wasShown.resize(count, false);
    _lastPlace.resize(count);
    _lastDrawn.resize(count, -1);
    _shown.assign(count, false);
    _depth.assign(count, 0);
    _order.clear();
    for (int i = 0; i < count; ++i) {
        if (!_labels[i] || !_labels[i]->Node().ActiveInHierarchy()) continue;
        _order.push_back(i);
        if (camera) {
            const Vector3 toLabel = _labels[i]->GetRectTransform().WorldCenter() - camera->Node().Position();
            _depth[i] = glm::dot(toLabel, camera->Node().Forward());
        }
    }
    // A label stays unless one before it already covers its place: those that show before those that gave way, so that
    // two which cross keep their roles until they are apart, and each from the front.
    std::ranges::sort(_order, [&](int a, int b) {
        return std::tuple(!_wasShown[a], _depth[a], a) < std::tuple(!_wasShown[b], _depth[b], b);
    });
    _placed.clear();
    // The club's signs and the controls that stand out over the club are drawn over the labels: a label under one
    // gives way until it is carried out from under it.
    _standing.clear();
    if (const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>()) {
        _standing = area->Covers();
        if (_underSigns)
            for (const Rect& sign : area->Signs() | std::views::values) _standing.push_back(sign);
    }
    for (const int i : _order) {
        // One that draws nothing yields to none, and comes in gently once it has something to show.
        const std::optional<Rect> rect = ScreenRectOf(i);
        if (!rect) {
            _labels[i]->SetAlpha(0);
            continue;
        }
        // A label may be a frame behind its waiter: it reaches as far again as it moved since the last frame, so that
        // one carried in under another or under a cover has faded by the frame it gets there. One that comes in, as a
        // pooled amount does wherever it rises next, has not moved.
        const bool comesIn = _lastDrawn[i] != frame - 1;
        _lastDrawn[i] = frame;
        if (comesIn) _lastPlace[i] = rect->Min();
        const Vector2 reach = Vector2(Gap) + glm::abs(rect->Min() - _lastPlace[i]);
        _lastPlace[i] = rect->Min();
        const Rect padded = Rect::FromCorners(rect->Min() - reach, rect->Max() + reach);
        _shown[i] = std::ranges::none_of(_placed, [&](const Rect& other) { return other.Overlaps(padded); }) &&
                    std::ranges::none_of(_standing, [&](const Rect& other) { return other.Overlaps(padded); });
        if (_shown[i]) _placed.push_back(*rect);
        // One that comes in where it has to give way never shows, whatever it showed when it was last seen: an amount
        // that rises again from under the boost's reminder is not read through it for the moment a fade would take.
        if (comesIn && !_shown[i]) _labels[i]->SetAlpha(0);
    }
    _wasShown = _shown;
    for (const int i : _order) {
        CanvasGroup& group = *_labels[i];
        const float alpha = group.Alpha();
        if (_shown[i] && alpha < 1) group.SetAlpha(std::min(alpha + Time::DeltaTime() / FadeInTime, 1.0f));
        if (!_shown[i] && alpha > 0) group.SetAlpha(std::max(alpha - Time::DeltaTime() / FadeOutTime, 0.0f));
    }
}
