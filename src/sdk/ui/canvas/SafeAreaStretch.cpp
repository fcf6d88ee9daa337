/*
 * Adds up, side by side, how far a rect must reach past its parent, from the canvas paddings and
 * the small padding, and stretches it that far.
 */
#include "sdk/ui/canvas/SafeAreaStretch.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/Core.h"
#include "sdk/ui/IUIService.h"
#include "sdk/ui/canvas/CanvasUtility.h"

namespace Helvanta::UI {

DESCRIBE(SafeAreaStretch) {
    using S = SafeAreaStretch;
    type.Base<Component>()
        .Field("alwaysAddSmallPadding", &S::alwaysAddSmallPadding)
        .Field("smallPadding", &S::smallPadding)
        .Field("stretchToTheRight", &S::stretchToTheRight)
        .Field("stretchToTheLeft", &S::stretchToTheLeft)
        .Field("stretchToTheTop", &S::stretchToTheTop)
        .Field("stretchToTheBottom", &S::stretchToTheBottom);
}

void SafeAreaStretch::Apply(const Window& window) {
    Margins reach;
    const Ref<IUIService> service = Core::GetService<IUIService>();
    // Without a service or a shrunk safe area, the small padding below is the only thing added.
    if (service && service->IsShrankToSafeArea()) {
        const SafeArea safeArea = CanvasUtility::CalculateSafeArea(window.alternativeCanvas);
        reach = {.left = safeArea.horizontalPadding.x,
                 .top = safeArea.verticalPadding.x,
                 .right = safeArea.horizontalPadding.y,
                 .bottom = safeArea.verticalPadding.y};
    }
    if (alwaysAddSmallPadding) {
        reach.left += smallPadding;
        reach.top += smallPadding;
        reach.right += smallPadding;
        reach.bottom += smallPadding;
    }
    // Comes after the small padding, so a side that is switched off gets neither amount.
    if (!stretchToTheTop) reach.top = 0;
    if (!stretchToTheBottom) reach.bottom = 0;
    if (!stretchToTheLeft) reach.left = 0;
    if (!stretchToTheRight) reach.right = 0;
    // Negative margins push the edges outward: a top padding of 100 and a small padding of 2 give
    // -102.
    RectTransform::Of(Node()).Stretch(
        {.left = -reach.left, .top = -reach.top, .right = -reach.right, .bottom = -reach.bottom});
}

}  // namespace Helvanta::UI
