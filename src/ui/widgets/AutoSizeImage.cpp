/*
 * Sets an image's width to its sprite's aspect times a height, plus a margin. The height is either
 * a fixed value or the rect's own, and the width goes to the rect or to a layout element. Awake
 * finds that element before it may refresh, and LateUpdate refreshes again.
 */
#include "ui/widgets/AutoSizeImage.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"

DESCRIBE(AutoSizeImage) {
    type.Base<Image>()
        .Field("refreshOnAwake", &AutoSizeImage::_refreshOnAwake)
        .Field("resizeType", &AutoSizeImage::_resizeType)
        .Field("layoutElement", &AutoSizeImage::_layoutElement)
        .Field("manualVerticalReferenceValue", &AutoSizeImage::_manualVerticalReferenceValue)
        .Field("verticalReferenceValue", &AutoSizeImage::_verticalReferenceValue)
        .Field("horizontalMargin", &AutoSizeImage::_horizontalMargin);
}

void AutoSizeImage::Refresh() {
    if (!GetSprite()) return;
    RectTransform& rect = GetRectTransform();
    const float height = _manualVerticalReferenceValue ? _verticalReferenceValue : rect.Height();
    // Aspect is width over height: 2 at a height of 50 with a margin of 10 gives 110.
    const float width = GetSprite().Aspect() * height + _horizontalMargin;
    if (_resizeType == ResizeType::PrefferedWidth) {
        if (_layoutElement) _layoutElement->SetPreferredWidth(width);
    } else if (!Math::Approximately(rect.Width(), width)) {
        rect.SetWidth(width);
    }
}

void AutoSizeImage::Awake() {
    if (!_layoutElement) _layoutElement = GetComponent<LayoutElement>();
    if (_refreshOnAwake) Refresh();
}
