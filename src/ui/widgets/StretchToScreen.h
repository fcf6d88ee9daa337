#pragma once

#include "engine/scene/Component.h"

class Canvas;
class Image;
class RectTransform;

// Sizes a picture so that it covers the canvas without being distorted.
class StretchToScreen : public Component {
    REFLECTED(StretchToScreen);

    void Refresh();
    Canvas& MainCanvas() const;

private:
    void OnEnable() override { _fitted = false; }
    void OnEndOfFrame() override;

    bool _updateEachFrame = false;
    Ref<RectTransform> _rectTransform;
    Ref<Image> _image;
    bool _fitted = false;
};
