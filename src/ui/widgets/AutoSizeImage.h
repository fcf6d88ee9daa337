#pragma once

#include "engine/ui/Image.h"

class LayoutElement;

// An image whose width follows the shape of its sprite. Without a sprite it keeps its width.
class AutoSizeImage : public Image {
    REFLECTED(AutoSizeImage);

    enum class ResizeType { RectTransform, PrefferedWidth };

    void Refresh();

private:
    void Awake() override;
    // Just before layout.
    void LateUpdate() override { Refresh(); }

    bool _refreshOnAwake = false;
    ResizeType _resizeType = ResizeType::RectTransform;
    Ref<LayoutElement> _layoutElement;
    bool _manualVerticalReferenceValue = false;
    float _verticalReferenceValue = 0;
    float _horizontalMargin = 0;
};

DESCRIBE_ENUM(AutoSizeImage::ResizeType, RectTransform, PrefferedWidth);
