/*
 * Scales a panel in LateUpdate so that it and its direct active children fit the height of its
 * parent, though never below the smallest scale set.
 */
#include "ui/screen/ShrinkToFit.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(ShrinkToFit) { type.Base<Component>().Field("smallest", &ShrinkToFit::_smallest); }

// Takes lengths as they are at scale 1. With the pivot at 500, the top at 800 and 600 above the
// pivot, the scale is 0.5. It starts at 1, so it never enlarges, and a side without extent sets no
// limit.
float ShrinkToFit::FittingScale(float pivot, float below, float above, float bottom, float top) {
    float scale = 1;
    if (above > 0) scale = std::min(scale, (top - pivot) / above);
    if (below > 0) scale = std::min(scale, (pivot - bottom) / below);
    return scale;
}

void ShrinkToFit::LateUpdate() {
    RectTransform& panel = RectTransform::Of(Node());
    const RectTransform* parent = panel.ParentRect();
    const float scale = Node().LocalScale().y;
    if (!parent || scale <= 0) return;
    // On the screen, as it stands at the present scale; the ratios hold whatever the window's own animation does to
    // the parent meanwhile.
    const Rect own = panel.ScreenRect();
    float low = own.y, high = own.Max().y;
    panel.ForEachActiveChild([&](RectTransform& child) {
        const Rect rect = child.ScreenRect();
        low = std::min(low, rect.y);
        high = std::max(high, rect.Max().y);
    });
    const float pivot = own.y + own.height * panel.Pivot().y;
    const Rect room = parent->ScreenRect();
    if (own.height <= 0 || room.height <= 0) return;
    // Dividing by the present scale gives the lengths at scale 1, so the result does not build on
    // itself: 150 pixels at 0.5 count as 300.
    const float fitted =
        std::max(_smallest, FittingScale(pivot, (pivot - low) / scale, (high - pivot) / scale, room.y, room.Max().y));
    // Differences this small are ignored, so that rounding does not set the scale anew each frame.
    if (std::abs(fitted - scale) > 0.002f) Node().SetLocalScale({fitted, fitted, Node().LocalScale().z});
}
